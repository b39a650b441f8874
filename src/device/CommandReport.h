// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "device/CommandCodes.h"
#include "device/DeviceReport.h"
#include "device/ReportField.h"

namespace quellmark {

// A command report: ID, code, parameter (the length of the data report that follows, or 0),
// zeros, then the checksum of bytes 0..15. An image header is a command report too; it lays
// out its own fields between the code and the checksum.
struct CommandLayout {
  static constexpr ReportField kCode{1, 1};
  static constexpr ReportField kParameter{2, 1};
  static constexpr ReportField kChecksum{16, 1};
  static constexpr ReportField kSummed{0, kChecksum.offset};  // what the checksum adds up
};

// A data report: ID, then up to 16 payload bytes, zero-filled. Data reports carry no checksum.
struct DataLayout {
  static constexpr ReportField kPayload{1, kReportSize - 1};
};

// Sum of bytes 0..15, report ID included, modulo 256: byte 16 of every command report.
std::uint8_t ReportChecksum(const DeviceReport& report);
// The command code a command report carries.
constexpr std::uint8_t CommandCodeOf(const DeviceReport& report) {
  return ByteOf(report, CommandLayout::kCode);
}
// True when the report has the keyboard's report ID and its checksum byte is its sum.
bool IsWellFormedCommand(const DeviceReport& report);

DeviceReport BuildCommandReport(Command command, std::uint8_t parameter = 0);
// Writes the checksum of |report| into its checksum byte.
void SealCommandReport(DeviceReport& report);

DeviceReport BuildDataReport(std::span<const std::uint8_t> payload);
constexpr std::span<const std::uint8_t> DataPayloadOf(const DeviceReport& report) {
  return BytesOf(report, DataLayout::kPayload);
}

// Writes |value| little-endian into report bytes [offset, offset + 4).
void PutLittleEndian32(DeviceReport& report, std::size_t offset, std::uint32_t value);
std::uint32_t GetLittleEndian32(const DeviceReport& report, std::size_t offset);

}  // namespace quellmark
