// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "device/CommandCodes.h"
#include "device/CommandReport.h"
#include "device/DeviceReport.h"
#include "device/ReportField.h"
#include "update/ImageChecksums.h"

namespace quellmark {

// How an image travels to the keyboard: one header with its length and sums, data reports of
// 16 bytes, and after every 1024 bytes a block check with the block's own sums that the
// keyboard accepts or rejects. The program and the virtual keyboard both use these functions.

inline constexpr std::size_t kImageBytesPerReport = 16;
inline constexpr std::size_t kImageBlockSize = 1024;

// 0x12, 0x13 and 0x14: the commands that announce an image.
bool IsImageHeaderCommand(std::uint8_t code);

struct ImageHeader {
  Command command = Command::kLayoutConfig;
  std::uint32_t length = 0;
  ImageSums sums;
  friend bool operator==(const ImageHeader&, const ImageHeader&) = default;
};

// ID, command, length, byte sum, word sum (little-endian), two zeros, checksum byte: a command
// report whose parameter is the length.
struct ImageHeaderLayout {
  static constexpr ReportField kCode = CommandLayout::kCode;
  static constexpr ReportField kLength{2, 4};
  static constexpr ReportField kByteSum{6, 4};
  static constexpr ReportField kWordSum{10, 4};
  static constexpr ReportField kChecksum = CommandLayout::kChecksum;
};
DeviceReport BuildImageHeader(const ImageHeader& header);
// Nullopt unless |report| is a well-formed image header: report ID, an image command and a
// matching checksum byte.
std::optional<ImageHeader> ParseImageHeader(const DeviceReport& report);

// ID, then |piece| (1..16 bytes), zeros after it; no checksum byte. Nullopt for an empty
// piece or one of more than 16 bytes: a piece is never cut.
std::optional<DeviceReport> BuildImageDataReport(std::span<const std::uint8_t> piece);
// The 16 bytes after the report ID; the receiver knows from the length how many count.
std::span<const std::uint8_t, kImageBytesPerReport> ImageDataPayload(const DeviceReport& report);

// ID, byte sum and word sum of the block (little-endian), eight zeros; no checksum byte.
struct BlockCheckLayout {
  static constexpr ReportField kByteSum{1, 4};
  static constexpr ReportField kWordSum{5, 4};
  static constexpr ReportField kZeros{9, kReportSize - 9};
};
DeviceReport BuildBlockCheck(const ImageSums& blockSums);
ImageSums ParseBlockCheck(const DeviceReport& report);

// The size of the block that starts at |offset| in an image of |length| bytes.
std::size_t ImageBlockSizeAt(std::size_t offset, std::size_t length);

}  // namespace quellmark
