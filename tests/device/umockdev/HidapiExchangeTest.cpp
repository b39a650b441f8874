// SPDX-License-Identifier: GPL-3.0-or-later
#include <unistd.h>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "HidrawLinkFixture.h"
#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "device/HidrawConnection.h"

namespace quellmark::testing {
namespace {

// Reports as they must leave the program: ID, code, parameter, zeros, checksum.
constexpr DeviceReport kIdentifyCommand{0x01, 0x01, 0x0E, 0, 0, 0, 0, 0,   0,
                                        0,    0,    0,    0, 0, 0, 0, 0x10};
// The last byte is the sum of the bytes before it: 0x01 + 0x02 = 0x03.
constexpr DeviceReport kReadCounterCommand{0x01, 0x02, 0, 0, 0, 0, 0, 0,   0,
                                           0,    0,    0, 0, 0, 0, 0, 0x03};
// Differs from the read command in the code and so in the checksum: 0x01 + 0x03 = 0x04.
constexpr DeviceReport kResetCounterCommand{0x01, 0x03, 0, 0, 0, 0, 0, 0,   0,
                                            0,    0,    0, 0, 0, 0, 0, 0x04};
// The checksum 0x01 + 0x0F = 0x10 equals that of the identify command (0x01 + 0x01 + 0x0E), so
// only the code and the parameter tell the two apart.
constexpr DeviceReport kCloseCommand{0x01, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x10};

// The report that follows the identify command: the ID, then the text from byte 1. Bytes after the
// text stay zero, and no checksum is written. The text must fit behind the ID byte.
DeviceReport IdentifyData() {
  DeviceReport data{};
  data[0] = 0x01;
  for (std::size_t i = 0; i < kIdentificationString.size(); ++i)
    data[1 + i] = static_cast<std::uint8_t>(kIdentificationString[i]);
  return data;
}

// Sixteen reports whose payloads hold every byte value once, 0x00 to 0xFF.
std::vector<DeviceReport> EveryByteValue() {
  // 16 reports of 16 payload bytes make the 256 values; report 2, for example, carries 0x20 to
  // 0x2F.
  std::vector<DeviceReport> reports(16);
  for (std::size_t r = 0; r < reports.size(); ++r) {
    reports[r][0] = kReportId;
    for (std::size_t i = 0; i < 16; ++i)
      reports[r][1 + i] = static_cast<std::uint8_t>(r * 16 + i);
  }
  return reports;
}

class HidapiExchangeTest : public HidrawLinkFixture {
 protected:
  void SetUp() override {
    // A fatal assertion only leaves the function it stands in, so without this wrapper the setup
    // would go on to add a device outside the mock environment.
    ASSERT_NO_FATAL_FAILURE(HidrawLinkFixture::SetUp());
    node = PlugKeyboard();
    ASSERT_NO_FATAL_FAILURE(Connect(node));
  }

  // Kept for its handle count, which shows when the link has let go of the node.
  MockHidraw node;
};

TEST_F(HidapiExchangeTest, IdentifySendsCommandThenIdentificationString) {
  EXPECT_TRUE(Identify(link));
  // Compares the whole list, so an extra, missing or reordered report fails as well.
  EXPECT_EQ(keyboard.ReceivedReports(),
            (std::vector<DeviceReport>{kIdentifyCommand, IdentifyData()}));
  EXPECT_EQ(keyboard.ReceivedIdentifications(),
            std::vector<std::string>{std::string(kIdentificationString)});
  EXPECT_EQ(keyboard.ChecksumErrors(), 0);
}

TEST_F(HidapiExchangeTest, CounterIsReadAndReset) {
  // 1000 is 0x03E8 and does not fit one byte, so a reply decoded from its low byte alone would
  // fail here.
  keyboard.SetClickCount(1000);
  EXPECT_EQ(ReadCounter(link).count, 1000);

  EXPECT_TRUE(ResetCounter(link));
  EXPECT_EQ(keyboard.ClickCount(), 0);
  EXPECT_EQ(ReadCounter(link).count, 0);

  EXPECT_EQ(
      keyboard.ReceivedReports(),
      (std::vector<DeviceReport>{kReadCounterCommand, kResetCounterCommand, kReadCounterCommand}));
}

TEST_F(HidapiExchangeTest, CloseReleasesTheNode) {
  EXPECT_TRUE(SendClose(link));
  EXPECT_FALSE(link.IsConnected());
  EXPECT_EQ(keyboard.ReceivedReports(), std::vector<DeviceReport>{kCloseCommand});
  // The node is closed once the pending read has ended.
  EXPECT_TRUE(node.ioctls->WaitForOpenHandles(0, kPatience));
}

TEST_F(HidapiExchangeTest, EveryByteValuePassesUnchangedBothWays) {
  // One exchange serves both directions: first the reports from the keyboard, then those to it.
  auto exchange = link.BeginExchange();

  // One at a time, so that a failure names the report that changed.
  for (const DeviceReport& report : EveryByteValue()) {
    keyboard.InjectReport(report);
    // The status is byte 2 of the report, the second payload byte: 0x31 for the report that starts
    // at 0x30.
    ASSERT_EQ(exchange.WaitReply().status(), report[2])
        << "payload from 0x" << std::hex << int{report[1]};
    EXPECT_EQ(exchange.inReport(), report);
  }

  const std::vector<DeviceReport> sent = EveryByteValue();
  for (const DeviceReport& report : sent)
    ASSERT_EQ(exchange.SendReport(report), Outcome::kDone);
  // The reports reach the virtual keyboard through the bridge, after SendReport() has returned, so
  // the list is compared only once all 16 are in.
  ASSERT_TRUE(keyboard.WaitForReports(sent.size(), kPatience));
  EXPECT_EQ(keyboard.ReceivedReports(), sent);
}

TEST(HidrawConnectionTest, AReadThatFindsItsReportTakenByAnotherOpeningWaitsOnAndEndsOnCancel) {
  HidrawTestbed testbed;
  ASSERT_TRUE(testbed.Active()) << "run this test under umockdev-wrapper";
  // No bridge serves this node: the test itself writes to the device end, so both openings compete
  // for nothing but its reports.
  const MockHidraw node = testbed.Add(kQuellmark);
  // Two openings of an emulated node share one queue: both wake for each report, one takes it.
  auto first = HidrawConnection::Open(node.nodePath);
  auto second = HidrawConnection::Open(node.nodePath);
  ASSERT_TRUE(first && second);
  std::mutex mutex;
  std::condition_variable taken;
  int reports = 0;
  auto reader = [&](HidrawConnection& connection) {
    DeviceReport report{};
    std::size_t count = 0;
    // The loop ends at the first status other than kReport, which is how the cancel below lets the
    // thread finish.
    while (connection.Read(report, count) == ReadStatus::kReport) {
      std::lock_guard lock(mutex);
      ++reports;
      taken.notify_all();
    }
  };
  std::thread one(reader, std::ref(**first));
  std::thread two(reader, std::ref(**second));
  const DeviceReport report{kReportId, 0x02, 0x01};
  for (int sent = 1; sent <= 20; ++sent) {
    EXPECT_EQ(::write(node.deviceFd, report.data(), report.size()),
              static_cast<ssize_t>(report.size()));
    std::unique_lock lock(mutex);
    // The next report goes out only after this one was counted, so the two readers always compete
    // for a single report.
    if (!taken.wait_for(lock, 5s, [&] { return reports == sent; })) {
      ADD_FAILURE() << "report " << sent << " was not read";
      // Leaves the loop instead of the test: a return here would destroy two joinable threads,
      // which ends the process.
      break;
    }
  }
  // Neither read is stuck in the kernel: a cancel ends both.
  (*first)->Cancel();
  (*second)->Cancel();
  // Both threads use the mutex, the counter and the connections by reference, so they must end
  // before these locals go.
  one.join();
  two.join();
}

}  // namespace
}  // namespace quellmark::testing
