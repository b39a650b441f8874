// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>

#include "device/CommandCodes.h"
#include "device/DeviceReport.h"

namespace quellmark {

// Sum of bytes 0..15, report ID included, modulo 256: byte 16 of every command report.
std::uint8_t ReportChecksum(const DeviceReport& report);

// A command report: ID, code, parameter (the length of the data report that follows, or 0),
// zeros, checksum.
DeviceReport BuildCommandReport(Command command, std::uint8_t parameter = 0);

// A data report: ID, then up to 16 payload bytes, zero-filled. Data reports carry no checksum.
DeviceReport BuildDataReport(std::span<const std::uint8_t> payload);

// Writes |value| little-endian into report bytes [offset, offset + 4).
void PutLittleEndian32(DeviceReport& report, std::size_t offset, std::uint32_t value);
std::uint32_t GetLittleEndian32(const DeviceReport& report, std::size_t offset);

}  // namespace quellmark
