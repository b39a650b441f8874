// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/CommandReport.h"

#include <numeric>

namespace quellmark {

// Builds and checks the reports exchanged with the keyboard. A command report is filled first and
// sealed last, because its checksum covers the bytes before it; a data report has only the report
// ID and payload. Code that changes a command report afterwards has to seal it again.
std::uint8_t ReportChecksum(const DeviceReport& report) {
  const std::span<const std::uint8_t> summed = BytesOf(report, CommandLayout::kSummed);
  return static_cast<std::uint8_t>(std::accumulate(summed.begin(), summed.end(), 0u) & 0xFF);
}

bool IsWellFormedCommand(const DeviceReport& report) {
  return ReportIdOf(report) == kReportId &&
         ByteOf(report, CommandLayout::kChecksum) == ReportChecksum(report);
}

DeviceReport BuildCommandReport(Command command, std::uint8_t parameter) {
  DeviceReport report{};
  SetByte(report, kReportIdField, kReportId);
  SetByte(report, CommandLayout::kCode, CodeOf(command));
  SetByte(report, CommandLayout::kParameter, parameter);
  // For kVersions with parameter 0 the checksum is kReportId + 0x11, modulo 256, since the other
  // summed bytes are zero.
  SealCommandReport(report);
  return report;
}

void SealCommandReport(DeviceReport& report) {
  SetByte(report, CommandLayout::kChecksum, ReportChecksum(report));
}

DeviceReport BuildDataReport(std::span<const std::uint8_t> payload) {
  DeviceReport report{};
  SetByte(report, kReportIdField, kReportId);
  // A 14-byte payload fills bytes 1 to 14; bytes 15 and 16 keep the zeros set above.
  SetBytes(report, DataLayout::kPayload, payload);
  return report;
}

void PutLittleEndian32(DeviceReport& report, std::size_t offset, std::uint32_t value) {
  SetUint32(report, ReportField{offset, 4}, value);
}

std::uint32_t GetLittleEndian32(const DeviceReport& report, std::size_t offset) {
  return Uint32Of(report, ReportField{offset, 4});
}

}  // namespace quellmark
