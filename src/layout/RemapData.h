// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "layout/LayoutConfigImage.h"

namespace quellmark {

// One remapped key as the data area holds it: named by the code its key sends.
struct RemapEntry {
  std::uint8_t code = 0;
  bool combination = false;
  std::span<const std::uint8_t> codes;  // 1-32 codes
};

// Bytes the headers and code lists of |entries| take in the data area.
std::size_t RemapDataSize(std::span<const RemapEntry> entries);

// Zeroes the data area and writes the headers, then the code lists. The caller has checked that
// there are at most 104 entries of 1-32 codes each and that RemapDataSize fits the area.
void WriteRemapData(std::span<const RemapEntry> entries,
                    std::span<std::uint8_t, kDataAreaSize> dataArea);

// One remap header as found in an image, with the codes that follow for it.
struct DecodedRemapHeader {
  std::uint8_t code = 0;
  bool combination = false;
  int declaredCount = 0;                // bits 0-5 of the header's second byte, 0-63
  std::span<const std::uint8_t> codes;  // the codes present: fewer when the list runs past the end
};

struct DecodedRemapData {
  int declaredKeyCount = 0;  // n as stored, 0-255; at most 104 headers are read
  std::vector<DecodedRemapHeader> headers;
};

// Reads the headers and code lists of an image without ever leaving it. The spans point into
// |image|.
DecodedRemapData DecodeRemapData(const LayoutConfigImage& image);

}  // namespace quellmark
