// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ImageFraming.h"

#include <algorithm>

#include "device/CommandReport.h"

namespace quellmark {

// Builds the reports that carry an image and takes them apart again, so that both ends share one
// set of field positions. Only the header is sealed with a checksum byte. ParseImageHeader can
// therefore turn a report down, while ImageDataPayload and ParseBlockCheck read whatever they are
// given: the caller must know from the order of the transfer which kind is due.
bool IsImageHeaderCommand(std::uint8_t code) {
  return code == CodeOf(Command::kBluetoothFirmware) ||
         code == CodeOf(Command::kMainboardFirmware) || code == CodeOf(Command::kLayoutConfig);
}

DeviceReport BuildImageHeader(const ImageHeader& header) {
  DeviceReport report{};
  SetByte(report, kReportIdField, kReportId);
  SetByte(report, ImageHeaderLayout::kCode, CodeOf(header.command));
  SetUint32(report, ImageHeaderLayout::kLength, header.length);
  SetUint32(report, ImageHeaderLayout::kByteSum, header.sums.byteSum);
  SetUint32(report, ImageHeaderLayout::kWordSum, header.sums.wordSum);
  // Comes last: a field changed after sealing would no longer match the checksum byte.
  SealCommandReport(report);
  return report;
}

std::optional<ImageHeader> ParseImageHeader(const DeviceReport& report) {
  const std::uint8_t code = ByteOf(report, ImageHeaderLayout::kCode);
  if (!IsWellFormedCommand(report) || !IsImageHeaderCommand(code)) return std::nullopt;
  return ImageHeader{static_cast<Command>(code), Uint32Of(report, ImageHeaderLayout::kLength),
                     ImageSums{Uint32Of(report, ImageHeaderLayout::kByteSum),
                               Uint32Of(report, ImageHeaderLayout::kWordSum)}};
}

std::optional<DeviceReport> BuildImageDataReport(std::span<const std::uint8_t> piece) {
  if (piece.empty() || piece.size() > kImageBytesPerReport) return std::nullopt;
  return BuildDataReport(piece);
}

std::span<const std::uint8_t, kImageBytesPerReport> ImageDataPayload(const DeviceReport& report) {
  // Stops the build if the payload field and the piece size ever differ.
  static_assert(DataLayout::kPayload.size == kImageBytesPerReport);
  return DataPayloadOf(report).first<kImageBytesPerReport>();
}

DeviceReport BuildBlockCheck(const ImageSums& blockSums) {
  DeviceReport report{};
  SetByte(report, kReportIdField, kReportId);
  SetUint32(report, BlockCheckLayout::kByteSum, blockSums.byteSum);
  SetUint32(report, BlockCheckLayout::kWordSum, blockSums.wordSum);
  return report;
}

ImageSums ParseBlockCheck(const DeviceReport& report) {
  return {Uint32Of(report, BlockCheckLayout::kByteSum),
          Uint32Of(report, BlockCheckLayout::kWordSum)};
}

// Only the last block can be short: for 2500 bytes, offsets 0 and 1024 give 1024, 2048 gives 452
// and 2500 gives 0. Testing the offset first keeps the unsigned subtraction from wrapping.
std::size_t ImageBlockSizeAt(std::size_t offset, std::size_t length) {
  return offset >= length ? 0 : std::min(kImageBlockSize, length - offset);
}

}  // namespace quellmark
