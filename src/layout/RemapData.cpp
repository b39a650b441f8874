// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/RemapData.h"

#include <algorithm>

namespace quellmark {

// Packs remapped keys into the data area and reads them back. One header per key comes first, then
// the code lists in the same order. No offsets are stored: a list's place follows from the number
// of headers and the lengths of the lists before it. Writing counts from the start of the data
// area, reading from the start of the whole image.
std::size_t RemapDataSize(std::span<const RemapEntry> entries) {
  std::size_t size = 0;
  for (const RemapEntry& entry : entries)
    size += kRemapHeaderSize + entry.codes.size();
  return size;
}

void WriteRemapData(std::span<const RemapEntry> entries,
                    std::span<std::uint8_t, kDataAreaSize> dataArea) {
  std::fill(dataArea.begin(), dataArea.end(), std::uint8_t{0});
  std::size_t header = 0;
  std::size_t codes = entries.size() * kRemapHeaderSize;
  for (const RemapEntry& entry : entries) {
    dataArea[header++] = entry.code;
    dataArea[header++] = static_cast<std::uint8_t>((entry.combination ? kCombinationBit : 0) |
                                                   (entry.codes.size() & kRemapCountMask));
    std::copy(entry.codes.begin(), entry.codes.end(),
              dataArea.begin() + static_cast<std::ptrdiff_t>(codes));
    codes += entry.codes.size();
  }
}

DecodedRemapData DecodeRemapData(const LayoutConfigImage& image) {
  DecodedRemapData data;
  data.declaredKeyCount = image[kRemappedKeyCountOffset];
  const std::size_t headerCount =
      static_cast<std::size_t>(std::min(data.declaredKeyCount, kMaxRemappedKeys));
  data.headers.reserve(headerCount);

  std::size_t readPosition = kDataAreaOffset + headerCount * kRemapHeaderSize;
  for (std::size_t i = 0; i < headerCount; ++i) {
    const std::size_t header = kDataAreaOffset + i * kRemapHeaderSize;
    DecodedRemapHeader decoded;
    decoded.code = image[header];
    decoded.combination = (image[header + 1] & kCombinationBit) != 0;
    decoded.declaredCount = image[header + 1] & kRemapCountMask;
    // Capping at the bytes left keeps readPosition from passing the image's end, so the next
    // subtraction cannot wrap: with 10 bytes left, a declared 32 yields 10 codes and later keys
    // get none.
    const std::size_t present =
        std::min(static_cast<std::size_t>(decoded.declaredCount), image.size() - readPosition);
    decoded.codes = std::span<const std::uint8_t>(image.data() + readPosition, present);
    readPosition += present;
    data.headers.push_back(decoded);
  }
  return data;
}

}  // namespace quellmark
