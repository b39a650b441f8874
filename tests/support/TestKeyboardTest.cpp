// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' keyboard misbehaving as it was told, and its records.
#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "support/LinkFixture.h"

namespace quellmark::testing {
namespace {

class TestKeyboardTest : public LinkFixture {
 protected:
  void SetUp() override { Connect(); }
};

TEST_F(TestKeyboardTest, DisappearsAfterTheGivenNumberOfReports) {
  keyboard.UnplugAfterReports(3);
  // Together with the counter request below this makes the three reports: the count started after
  // Connect(), whose own reports do not use it up.
  EXPECT_TRUE(Identify(link));  // two reports
  // The third: received, then gone.
  EXPECT_EQ(ReadCounter(link).outcome, Outcome::kConnectionLost);
  EXPECT_FALSE(keyboard.IsPlugged());
  EXPECT_EQ(keyboard.ReceivedReports().size(), 3u);
  // A further request fails without reaching the keyboard, so the number of reports stays at 3.
  EXPECT_FALSE(ReadCounter(link));
  EXPECT_EQ(keyboard.ReceivedReports().size(), 3u);
}

TEST_F(TestKeyboardTest, ALateReplyAnswersNoLaterCommand) {
  keyboard.SetClickCount(3);
  // Twice the wait, so the first request has given up before its reply is due.
  keyboard.SetLateReplyDelay(2 * kTimings.replyWait);
  keyboard.SetFault(0x02, TestKeyboard::Fault::kLateReply);
  // Connect() may have read replies already, so the late one is told by the count going up by one.
  const std::size_t read = keyboard.RepliesRead();
  EXPECT_EQ(ReadCounter(link).outcome, Outcome::kNoReply);
  ASSERT_TRUE(keyboard.WaitForRepliesRead(read + 1, kPatience));  // the late one came in
  keyboard.ClearFaults();
  keyboard.SetClickCount(5);
  // The late reply belongs to the time when the count was 3; reading 3 here would mean that it was
  // taken for this answer.
  EXPECT_EQ(ReadCounter(link).count, 5);
}

TEST_F(TestKeyboardTest, ClearingTheRecordsLeavesItWaitingForACommand) {
  {
    // The inner scope ends the exchange before the next request. Its header was accepted but its
    // data report never sent, so without ClearRecords() the keyboard would take the counter
    // command for that data.
    auto exchange = link.BeginExchange();
    ASSERT_TRUE(SimpleExchange(exchange, BuildCommandReport(Command::kIdentify, 14)));
  }
  keyboard.ClearRecords();
  keyboard.SetClickCount(31);
  EXPECT_EQ(ReadCounter(link).count, 31);
  EXPECT_EQ(keyboard.ReceivedCommands(), std::vector<std::uint8_t>{0x02});
}

TEST_F(TestKeyboardTest, PacedLikeAFullSpeedEndpoint) {
  keyboard.SetReportInterval(std::chrono::microseconds(1000));
  keyboard.SetClickCount(77);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(ReadCounter(link).count, 77);
}

}  // namespace
}  // namespace quellmark::testing
