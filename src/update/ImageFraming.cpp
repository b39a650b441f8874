// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ImageFraming.h"

#include <algorithm>

#include "device/CommandReport.h"

namespace quellmark {
namespace {

constexpr std::size_t kLengthOffset = 2;
constexpr std::size_t kHeaderByteSumOffset = 6;
constexpr std::size_t kHeaderWordSumOffset = 10;
constexpr std::size_t kCheckByteSumOffset = 1;
constexpr std::size_t kCheckWordSumOffset = 5;
constexpr std::size_t kChecksumByte = 16;

}  // namespace

bool IsImageHeaderCommand(std::uint8_t code) {
  return code == CodeOf(Command::kBluetoothFirmware) ||
         code == CodeOf(Command::kMainboardFirmware) || code == CodeOf(Command::kLayoutConfig);
}

DeviceReport BuildImageHeader(const ImageHeader& header) {
  DeviceReport report{};
  report[0] = kReportId;
  report[1] = CodeOf(header.command);
  PutLittleEndian32(report, kLengthOffset, header.length);
  PutLittleEndian32(report, kHeaderByteSumOffset, header.sums.byteSum);
  PutLittleEndian32(report, kHeaderWordSumOffset, header.sums.wordSum);
  report[kChecksumByte] = ReportChecksum(report);
  return report;
}

std::optional<ImageHeader> ParseImageHeader(const DeviceReport& report) {
  if (report[0] != kReportId || !IsImageHeaderCommand(report[1]) ||
      report[kChecksumByte] != ReportChecksum(report)) {
    return std::nullopt;
  }
  return ImageHeader{static_cast<Command>(report[1]), GetLittleEndian32(report, kLengthOffset),
                     ImageSums{GetLittleEndian32(report, kHeaderByteSumOffset),
                               GetLittleEndian32(report, kHeaderWordSumOffset)}};
}

std::optional<DeviceReport> BuildImageDataReport(std::span<const std::uint8_t> piece) {
  if (piece.empty() || piece.size() > kImageBytesPerReport) return std::nullopt;
  DeviceReport report{};
  report[0] = kReportId;
  std::copy(piece.begin(), piece.end(), report.begin() + 1);
  return report;
}

std::span<const std::uint8_t, kImageBytesPerReport> ImageDataPayload(const DeviceReport& report) {
  return std::span<const std::uint8_t, kImageBytesPerReport>(report.data() + 1,
                                                             kImageBytesPerReport);
}

DeviceReport BuildBlockCheck(const ImageSums& blockSums) {
  DeviceReport report{};
  report[0] = kReportId;
  PutLittleEndian32(report, kCheckByteSumOffset, blockSums.byteSum);
  PutLittleEndian32(report, kCheckWordSumOffset, blockSums.wordSum);
  return report;
}

ImageSums ParseBlockCheck(const DeviceReport& report) {
  return {GetLittleEndian32(report, kCheckByteSumOffset),
          GetLittleEndian32(report, kCheckWordSumOffset)};
}

std::size_t ImageBlockSizeAt(std::size_t offset, std::size_t length) {
  return offset >= length ? 0 : std::min(kImageBlockSize, length - offset);
}

}  // namespace quellmark
