// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/CommandReport.h"

#include <algorithm>
#include <cassert>

#include "util/LittleEndian.h"

namespace quellmark {

std::uint8_t ReportChecksum(const DeviceReport& report) {
  unsigned sum = 0;
  for (std::size_t i = 0; i < 16; ++i)
    sum += report[i];
  return static_cast<std::uint8_t>(sum & 0xFF);
}

DeviceReport BuildCommandReport(Command command, std::uint8_t parameter) {
  DeviceReport report{};
  report[0] = kReportId;
  report[1] = CodeOf(command);
  report[2] = parameter;
  report[16] = ReportChecksum(report);
  return report;
}

DeviceReport BuildDataReport(std::span<const std::uint8_t> payload) {
  DeviceReport report{};
  report[0] = kReportId;
  const std::size_t n = std::min<std::size_t>(payload.size(), kReportSize - 1);
  std::copy_n(payload.begin(), n, report.begin() + 1);
  return report;
}

void PutLittleEndian32(DeviceReport& report, std::size_t offset, std::uint32_t value) {
  assert(offset + 4 <= kReportSize);
  PutLittleEndian32(std::span<std::uint8_t, 4>(report.data() + offset, 4), value);
}

std::uint32_t GetLittleEndian32(const DeviceReport& report, std::size_t offset) {
  assert(offset + 4 <= kReportSize);
  return GetLittleEndian32(std::span<const std::uint8_t, 4>(report.data() + offset, 4));
}

}  // namespace quellmark
