// SPDX-License-Identifier: GPL-3.0-or-later
#include <atomic>
#include <stop_token>
#include <thread>

#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "device/ReplyLayouts.h"
#include "support/LinkFixture.h"

namespace quellmark::testing {
namespace {

class DeviceLinkTest : public LinkFixture {};

TEST_F(DeviceLinkTest, FindDeviceTakesTheFirstExactMatchAndStopsThere) {
  transport.AddOtherInterface({"/dev/hidraw0", 0x046D, 0xC52B, 0x0100});
  transport.AddOtherInterface({"/dev/hidraw1", kKeyboardVendorId, kKeyboardProductId, 0x0101});
  transport.AddOtherInterface({"/dev/hidraw9", 0x1234, 0x5678, 0x0100}, /*beforeKeyboard=*/false);
  link.FindDevice();
  EXPECT_TRUE(link.IsConnected());
  EXPECT_EQ(link.devicePath(), VirtualKeyboard::kPath);
  EXPECT_EQ(keyboard.OpenConnections(), 1);
}

TEST_F(DeviceLinkTest, WithoutAMatchThePathIsTheLastInterfaceExamined) {
  transport.AddOtherInterface({"/dev/hidraw0", 0x046D, 0xC52B, 0x0100});
  transport.AddOtherInterface({"/dev/hidraw1", kKeyboardVendorId, kKeyboardProductId, 0x0101});
  keyboard.Unplug();
  link.FindDevice();
  EXPECT_FALSE(link.IsConnected());
  EXPECT_EQ(link.devicePath(), "/dev/hidraw1");
}

TEST_F(DeviceLinkTest, SendingWhileClosedSendsNothing) {
  EXPECT_EQ(link.BeginExchange().SendReport(BuildCommandReport(Command::kReadCounter)),
            Outcome::kNotSent);
  EXPECT_TRUE(log.Contains("Can't open device!"));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(DeviceLinkTest, ReplyResultsAndWhatTheyCarry) {
  Connect();
  auto exchange = link.BeginExchange();

  // E8 03 00 00 is 1000; the count is signed.
  keyboard.InjectReport(CounterReply(0x01, 0xE8, 0x03, 0x00, 0x00));
  EXPECT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  EXPECT_EQ(ParseCounterReply(exchange.inReport()), 1000);
  keyboard.InjectReport(CounterReply(0x01, 0x18, 0xFC, 0xFF, 0xFF));
  EXPECT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  EXPECT_EQ(ParseCounterReply(exchange.inReport()), -1000);

  // A foreign report ID is no reply, and what it carries is still there.
  keyboard.InjectReport(CounterReply(0x02, 0x07, 0x00, 0x00, 0x00));
  EXPECT_EQ(exchange.WaitReply().outcome(), Outcome::kForeignReply);
  EXPECT_EQ(ParseCounterReply(exchange.inReport()), 7);

  DeviceReport status{0x01, 0x10, 0x01, 0x00, 0x01};
  DeviceReport version{0x01, 0x11, 0x01, 0x00, 0xAB};
  DeviceReport other{0x01, 0x42, 0x05};
  keyboard.InjectReport(status);
  keyboard.InjectReport(version);
  keyboard.InjectReport(other);
  EXPECT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  EXPECT_EQ(exchange.inReport(), status);
  EXPECT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  EXPECT_EQ(exchange.inReport(), version);
  EXPECT_EQ(exchange.WaitReply().status(), 5);  // unknown types still answer

  // Nothing more comes.
  EXPECT_EQ(exchange.WaitReply().outcome(), Outcome::kNoReply);
}

TEST_F(DeviceLinkTest, AReportThatArrivedBeforeAnExchangeSentAnythingAnswersNothing) {
  Connect();
  keyboard.SetClickCount(7);
  const std::size_t read = keyboard.RepliesRead();
  keyboard.InjectReport(CounterReply(0x01, 42, 0, 0, 0));
  ASSERT_TRUE(keyboard.WaitForRepliesRead(read + 1, kPatience));
  // Same type as the answer, so only its timing gives it away.
  EXPECT_EQ(ReadCounter(link).count, 7);
  EXPECT_TRUE(log.Contains("answers no exchange"));
}

TEST_F(DeviceLinkTest, AnUnsolicitedReplyShiftsNoLaterAnswer) {
  Connect();
  keyboard.SetClickCount(42);
  EXPECT_TRUE(Identify(link));
  keyboard.InjectReport(CounterReply(0x01, 42, 0, 0, 0));  // nobody asked for it
  EXPECT_TRUE(ResetCounter(link));
  EXPECT_EQ(keyboard.ClickCount(), 0);
  for (int i = 0; i < 2; ++i) {
    const ExchangeResult read = ReadCounter(link);
    EXPECT_TRUE(read);
    EXPECT_EQ(read.count, 0);
  }
}

TEST_F(DeviceLinkTest, AWaitForOneReplyTypeDropsOthersWithinItsTimeLimit) {
  Connect();
  auto exchange = link.BeginExchange();
  keyboard.InjectReport(DeviceReport{0x01, 0x03, 0x01});
  keyboard.InjectReport(DeviceReport{0x01, 0x10, 0x01, 0x00, 0x01});
  keyboard.InjectReport(CounterReply(0x01, 5, 0, 0, 0));
  EXPECT_EQ(exchange.WaitReply(0x02).status(), kStatusAccepted);
  EXPECT_EQ(exchange.inReport(), CounterReply(0x01, 5, 0, 0, 0));
  EXPECT_EQ(log.Count("while waiting for 0x02: dropped"), 2);

  // Only other types: the wait ends at its limit all the same.
  keyboard.InjectReport(DeviceReport{0x01, 0x03, 0x01});
  EXPECT_EQ(exchange.WaitReply(0x02).outcome(), Outcome::kNoReply);
  // A foreign report ID is no reply of any type: it ends the wait as before.
  keyboard.InjectReport(CounterReply(0x02, 6, 0, 0, 0));
  EXPECT_EQ(exchange.WaitReply(0x11).outcome(), Outcome::kForeignReply);
}

TEST_F(DeviceLinkTest, ARequestToStopEndsAWaitAtOnce) {
  const LinkTimings slow{std::chrono::milliseconds(50), std::chrono::minutes(10)};
  DeviceLink patient(transport, slow);
  patient.FindDevice();
  ASSERT_TRUE(keyboard.WaitForReaders(1, 1, kPatience));

  std::stop_source stopped;
  stopped.request_stop();
  EXPECT_EQ(patient.BeginExchange().WaitReply(std::nullopt, stopped.get_token()).outcome(),
            Outcome::kNoReply);

  std::stop_source stop;
  std::atomic<Outcome> result{Outcome::kDone};
  std::thread waiter(
      [&] { result = patient.BeginExchange().WaitReply(0x02, stop.get_token()).outcome(); });
  stop.request_stop();
  waiter.join();  // would take ten minutes if the request did not end the wait
  EXPECT_EQ(result.load(), Outcome::kNoReply);
  EXPECT_TRUE(patient.IsOpen());
}

TEST_F(DeviceLinkTest, ASecondSendWaitsForTheFirstWriteThenGivesUp) {
  Connect();
  keyboard.StallWrites(true);
  {
    auto exchange = link.BeginExchange();
    // The stalled write is still pending after the send wait: queued, not failed.
    EXPECT_EQ(exchange.SendReport(BuildCommandReport(Command::kClose)), Outcome::kDone);
    EXPECT_TRUE(keyboard.ReceivedReports().empty());
    EXPECT_EQ(exchange.SendReport(BuildCommandReport(Command::kReadCounter)), Outcome::kNotSent);
    EXPECT_TRUE(log.Contains("Data is sending!"));
    keyboard.StallWrites(false);
    EXPECT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  }
  EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{0x0F}));
  EXPECT_TRUE(ReadCounter(link));
}

TEST_F(DeviceLinkTest, ReopeningLetsGoOfAWriteStuckOnTheOldConnection) {
  Connect();
  keyboard.StallWrites(true);  // the keyboard stopped taking reports
  EXPECT_EQ(link.BeginExchange().SendReport(BuildCommandReport(Command::kClose)), Outcome::kDone);
  EXPECT_TRUE(keyboard.ReceivedReports().empty());

  link.FindDevice();
  ASSERT_TRUE(link.IsOpen());
  // Nothing holds the old connection any more: one open, with its one read.
  EXPECT_TRUE(keyboard.WaitForReaders(1, 1, kPatience));
  keyboard.StallWrites(false);
  EXPECT_TRUE(ReadCounter(link));
  EXPECT_TRUE(ReadCounter(link));
  // The abandoned report never arrives late.
  EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{0x02, 0x02}));
  EXPECT_FALSE(log.Contains("Data is sending!"));
}

TEST_F(DeviceLinkTest, AWriteThatFailsAtOnceFailsTheSendAtOnce) {
  const LinkTimings slow{std::chrono::minutes(10), std::chrono::minutes(10)};
  DeviceLink patient(transport, slow);
  patient.FindDevice();
  ASSERT_TRUE(keyboard.WaitForReaders(1, 1, kPatience));
  keyboard.FailWrites(true);
  // Would take ten minutes if the send waited for a write that has already failed.
  EXPECT_EQ(patient.BeginExchange().SendReport(BuildCommandReport(Command::kReadCounter)),
            Outcome::kNotSent);
  EXPECT_EQ(log.Count("Failed!"), 1);
  EXPECT_TRUE(patient.IsOpen());
  keyboard.FailWrites(false);
  EXPECT_TRUE(ReadCounter(patient));
}

TEST_F(DeviceLinkTest, AFailedWriteIsReportedBySendReport) {
  Connect();
  keyboard.Unplug();
  // The link may or may not have noticed yet; either way nothing is sent and it says why.
  EXPECT_EQ(link.BeginExchange().SendReport(BuildCommandReport(Command::kReadCounter)),
            Outcome::kNotSent);
  EXPECT_TRUE(log.Contains("Failed!") || log.Contains("Can't open device!"));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(DeviceLinkTest, RemovalEndsThePendingReadAndWakesTheWaiterAtOnce) {
  const LinkTimings slow{std::chrono::milliseconds(50), std::chrono::minutes(10)};
  DeviceLink patient(transport, slow);
  patient.FindDevice();
  ASSERT_TRUE(patient.IsConnected());
  ASSERT_TRUE(keyboard.WaitForReaders(1, 1, kPatience));

  std::atomic<Outcome> result{Outcome::kDone};
  std::thread waiter([&] { result = patient.BeginExchange().WaitReply().outcome(); });
  keyboard.Unplug();
  waiter.join();  // would take ten minutes if removal did not wake it
  EXPECT_EQ(result.load(), Outcome::kNoReply);
  EXPECT_FALSE(patient.IsConnected());
  EXPECT_EQ(patient.bytesRead(), 0u);
  EXPECT_TRUE(keyboard.WaitForReaders(0, 0, kPatience));
}

TEST_F(DeviceLinkTest, AWriteThatFindsTheKeyboardGoneClosesTheLinkAtOnce) {
  // Pulled out, or reset by itself: either way the send that finds it gone says so at once,
  // whether or not the reader has noticed yet, and the link reports closing by itself once.
  for (const bool pulledOut : {true, false}) {
    SCOPED_TRACE(pulledOut ? "pulled out" : "reset itself");
    keyboard.Plug();
    std::atomic<int> closedByItself{0};
    {
      DeviceLink watched(transport, kTimings, [&] { ++closedByItself; });
      watched.FindDevice();
      ASSERT_TRUE(keyboard.WaitForReaders(1, 1, kPatience));
      auto exchange = watched.BeginExchange();
      if (pulledOut) {
        keyboard.Unplug();
      } else {
        keyboard.DropConnections();
      }
      EXPECT_EQ(exchange.SendReport(BuildCommandReport(Command::kReadCounter)), Outcome::kNotSent);
      EXPECT_FALSE(exchange.IsConnected());
      EXPECT_TRUE(keyboard.WaitForReaders(0, 0, kPatience));
    }  // the reader has ended: every report of the close has been made
    EXPECT_EQ(closedByItself.load(), 1);
  }
}

TEST_F(DeviceLinkTest, CloseDeviceWakesAWaiterAndLeavesNoReadPending) {
  const LinkTimings slow{std::chrono::milliseconds(50), std::chrono::minutes(10)};
  DeviceLink patient(transport, slow);
  patient.FindDevice();
  ASSERT_TRUE(keyboard.WaitForReaders(1, 1, kPatience));
  std::atomic<Outcome> result{Outcome::kDone};
  std::thread waiter([&] { result = patient.BeginExchange().WaitReply().outcome(); });
  patient.CloseDevice();
  waiter.join();
  EXPECT_EQ(result.load(), Outcome::kNoReply);
  EXPECT_TRUE(keyboard.WaitForReaders(0, 0, kPatience));
  EXPECT_EQ(patient.BeginExchange().SendReport(BuildCommandReport(Command::kReadCounter)),
            Outcome::kNotSent);
}

TEST_F(DeviceLinkTest, FindDeviceWhileConnectedReopensWithExactlyOneReadPending) {
  Connect();
  link.FindDevice();
  ASSERT_TRUE(link.IsConnected());
  EXPECT_TRUE(keyboard.WaitForReaders(1, 1, kPatience));
  EXPECT_TRUE(ReadCounter(link));
}

TEST_F(DeviceLinkTest, AReadFromBeforeAReopeningNeverLandsInTheNewLink) {
  Connect();
  keyboard.SetLateReplyDelay(std::chrono::milliseconds(0));
  keyboard.Unplug();
  keyboard.Plug();
  keyboard.InjectReport(CounterReply(0x01, 9, 0, 0, 0));
  link.FindDevice();  // the old connection failed; the report queued for the new one is taken
  ASSERT_TRUE(link.IsConnected());
  auto exchange = link.BeginExchange();
  EXPECT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  EXPECT_EQ(ParseCounterReply(exchange.inReport()), 9);
}

TEST_F(DeviceLinkTest, ConcurrentExchangesNeverTakeEachOthersReplies) {
  Connect();
  keyboard.SetClickCount(1234);
  constexpr int kRounds = 200;
  std::atomic<int> failures{0};
  std::thread keepAlive([&] {
    for (int i = 0; i < kRounds; ++i)
      failures += Identify(link) ? 0 : 1;
  });
  std::thread reader([&] {
    for (int i = 0; i < kRounds; ++i) {
      const ExchangeResult read = ReadCounter(link);
      failures += read && read.count == 1234 ? 0 : 1;
    }
  });
  keepAlive.join();
  reader.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(keyboard.ChecksumErrors(), 0);
}

TEST_F(DeviceLinkTest, ShortAndMalformedReportsNeverEndAWaitWithGarbage) {
  Connect();
  keyboard.SetFault(std::nullopt, TestKeyboard::Fault::kForeignReportId);
  EXPECT_EQ(ReadCounter(link).outcome, Outcome::kForeignReply);
  keyboard.ClearFaults();
  keyboard.SetFault(std::nullopt, TestKeyboard::Fault::kNoReply);
  EXPECT_EQ(ReadCounter(link).outcome, Outcome::kNoReply);
  keyboard.ClearFaults();
  EXPECT_TRUE(ReadCounter(link));
}

}  // namespace
}  // namespace quellmark::testing
