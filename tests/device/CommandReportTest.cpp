// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "device/CommandReport.h"

namespace quellmark {
namespace {

// Checks the byte layout of the 17-byte reports exchanged with the keyboard. Command reports end
// in a checksum, while data reports use that last byte for payload, so the two kinds are tested
// separately. Expected reports are written out as int vectors, and built ones are converted to the
// same type so that a whole report is compared at once.
std::vector<int> Bytes(const DeviceReport& report) {
  return {report.begin(), report.end()};
}

struct CommandCase {
  Command command;
  std::uint8_t parameter;
  std::uint8_t checksum;
};

TEST(CommandReport, LayoutAndChecksumIncludeTheReportId) {
  const CommandCase cases[] = {
      {Command::kIdentify, 14, 0x10},      {Command::kReadCounter, 0, 0x03},
      {Command::kResetCounter, 0, 0x04},   {Command::kClose, 0, 0x10},
      {Command::kReadiness, 0, 0x11},      {Command::kVersions, 0, 0x12},
      {Command::kSetDeviceName, 16, 0x26},
  };
  for (const CommandCase& c : cases) {
    std::vector<int> expected(17, 0);
    expected[0] = 0x01;
    expected[1] = CodeOf(c.command);
    expected[2] = c.parameter;
    // The checksum sums bytes 0 to 15, so the report ID counts too: identify gives 0x01 + 0x01 +
    // 14 = 0x10.
    expected[16] = c.checksum;
    EXPECT_EQ(Bytes(BuildCommandReport(c.command, c.parameter)), expected)
        << "command 0x" << std::hex << int{CodeOf(c.command)};
  }
}

TEST(CommandReport, ChecksumWrapsModulo256) {
  DeviceReport report{};
  report.fill(0xFF);
  EXPECT_EQ(ReportChecksum(report), 0xF0);  // 16 x 0xFF = 0xFF0; byte 16 is not summed
}

TEST(CommandReport, DataReportCarriesSixteenPayloadBytesAndNoChecksum) {
  std::vector<std::uint8_t> name(16);
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<std::uint8_t>('A' + i);
  const DeviceReport full = BuildDataReport(name);
  EXPECT_EQ(full[0], 0x01);
  EXPECT_EQ(full[16], 'P');  // the name's last byte, not a checksum

  const std::uint8_t shortText[] = {'h', 'i'};
  const DeviceReport padded = BuildDataReport(shortText);
  EXPECT_EQ(Bytes(padded),
            (std::vector<int>{1, 'h', 'i', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(CommandReport, LittleEndianRoundTrip) {
  DeviceReport report{};
  // Bytes 4 to 7 become 18 FC FF FF. Checking both ends of the field pins the byte order, which a
  // round trip alone would not.
  PutLittleEndian32(report, 4, 0xFFFFFC18u);  // -1000 as a signed count
  EXPECT_EQ(report[4], 0x18);
  EXPECT_EQ(report[7], 0xFF);
  EXPECT_EQ(static_cast<std::int32_t>(GetLittleEndian32(report, 4)), -1000);
}

}  // namespace
}  // namespace quellmark
