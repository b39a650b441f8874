// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FirmwareVersionReadout.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/LinkFixture.h"

namespace quellmark::testing {
namespace {

constexpr ReadoutTimings kQuickPolls{std::chrono::milliseconds(5)};

const VirtualKeyboard::VersionRecord kVersions{1,    2,    3,    4,    5,    6,    7,    8,
                                               0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};

class VersionReadoutTest : public LinkFixture {};

TEST_F(VersionReadoutTest, PollsUntilReadyThenReadsBothReplies) {
  Connect();
  keyboard.SetVersionRecord(kVersions);
  keyboard.SetNotReadyQueries(3);
  std::vector<std::uint8_t> commandsWhenReady;
  const VersionReadout readout = ReadFirmwareVersions(
      link, {}, [&] { commandsWhenReady = keyboard.ReceivedCommands(); }, kQuickPolls);

  ASSERT_EQ(readout.cause, Outcome::kDone);
  ASSERT_TRUE(readout.record);
  EXPECT_EQ(readout.record->bytes(), kVersions);
  EXPECT_EQ(commandsWhenReady, (std::vector<std::uint8_t>(4, 0x10)));
  EXPECT_EQ(keyboard.ReceivedCommands().back(), 0x11);
}

TEST_F(VersionReadoutTest, KeepsPollingWhileNotConnectedUntilStopped) {
  std::stop_source stop;
  bool ready = false;
  std::jthread reader([&] {
    EXPECT_EQ(
        ReadFirmwareVersions(
            link, stop.get_token(), [&] { ready = true; }, ReadoutTimings{std::chrono::hours(1)})
            .cause,
        Outcome::kStopped);
  });
  // Stopping must end the hour-long pause at once; the join below would hang otherwise.
  while (log.Count("Can't find device!") == 0)
    std::this_thread::yield();
  stop.request_stop();
  reader.join();
  EXPECT_FALSE(ready);
}

TEST_F(VersionReadoutTest, StopEndsAReplyWaitAtOnce) {
  // The link would wait a minute for the version reply that never comes.
  DeviceLink patientLink{transport,
                         LinkTimings{std::chrono::milliseconds(50), std::chrono::minutes(1)}};
  patientLink.FindDevice();
  ASSERT_TRUE(patientLink.IsConnected());
  keyboard.SetFault(0x11, TestKeyboard::Fault::kNoReply);
  std::stop_source stop;
  std::jthread stopper([&] {
    ASSERT_TRUE(keyboard.WaitForReports(2, kPatience));  // readiness query, version request
    stop.request_stop();
  });
  EXPECT_EQ(ReadFirmwareVersions(patientLink, stop.get_token(), {}, kQuickPolls).cause,
            Outcome::kStopped);
}

// A version reply that does not come in time (or not from the keyboard's report ID) leaves the
// versions unread: neither zeros nor the first reply again may pass for versions.
TEST_F(VersionReadoutTest, AMissingVersionReplyLeavesTheVersionsUnread) {
  struct Case {
    const char* what;
    TestKeyboard::Fault fault;
    Outcome end;
    EndPhase phase;
    std::optional<std::uint8_t> foreignReportId;
  };
  const Case cases[] = {
      {"no reply at all", TestKeyboard::Fault::kNoReply, Outcome::kNoReply,
       EndPhase::kFirstVersionReply, std::nullopt},
      {"no second reply", TestKeyboard::Fault::kLastReplyMissing, Outcome::kNoReply,
       EndPhase::kSecondVersionReply, std::nullopt},
      {"too late", TestKeyboard::Fault::kLateReply, Outcome::kNoReply, EndPhase::kFirstVersionReply,
       std::nullopt},
      {"another report ID", TestKeyboard::Fault::kForeignReportId, Outcome::kForeignReply,
       EndPhase::kFirstVersionReply, 0x02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestKeyboard misbehaving;
    VirtualTransport to{misbehaving};
    DeviceLink onIt{to, kTimings};
    onIt.FindDevice();
    misbehaving.SetVersionRecord(kVersions);
    misbehaving.SetFault(0x11, c.fault);
    const VersionReadout readout = ReadFirmwareVersions(onIt, {}, {}, kQuickPolls);
    EXPECT_EQ(readout.cause, c.end);
    EXPECT_FALSE(readout.record);
    EXPECT_TRUE(readout.VersionsUnknown());
    EXPECT_EQ(readout.where.phase, c.phase);
    EXPECT_EQ(readout.foreignVersionReportId, c.foreignReportId);
    EXPECT_EQ(readout.replyWait, kTimings.replyWait);
    EXPECT_EQ(FirmwareVersionsText(readout).English(), "Firmware Versions:Unknown");
  }
}

// The window keeps polling while the keyboard is away (its main window finds it again); the
// command line, told to end then, ends at once, also when the keyboard goes during the version
// replies.
TEST_F(VersionReadoutTest, AnUnpluggedKeyboardEndsTheReadoutWhenToldTo) {
  for (const int reportsBeforeUnplug : {1, 2}) {
    SCOPED_TRACE(reportsBeforeUnplug);
    TestKeyboard leaving;
    VirtualTransport to{leaving};
    DeviceLink onIt{to, kTimings};
    onIt.FindDevice();
    leaving.SetNotReadyQueries(reportsBeforeUnplug == 1 ? 1000000 : 0);
    leaving.UnplugAfterReports(reportsBeforeUnplug);
    // An hour between polls: only ending at once lets the test finish.
    const VersionReadout readout = ReadFirmwareVersions(
        onIt, {}, {}, ReadoutTimings{std::chrono::hours(1)}, WhileDisconnected::kEnd);
    EXPECT_EQ(readout.cause, Outcome::kConnectionLost);
    EXPECT_FALSE(readout.record);
  }
}

// Answers of another report ID are not readiness; they are kept so that the caller can say
// what came instead.
TEST_F(VersionReadoutTest, ReadinessAnswersOfAnotherReportIdAreNoted) {
  Connect();
  keyboard.SetFault(0x10, TestKeyboard::Fault::kForeignReportId);
  std::stop_source stop;
  std::jthread stopper([&] {
    ASSERT_TRUE(keyboard.WaitForReports(3, kPatience));
    stop.request_stop();
  });
  const VersionReadout readout = ReadFirmwareVersions(link, stop.get_token(), {}, kQuickPolls);
  EXPECT_EQ(readout.cause, Outcome::kStopped);
  EXPECT_EQ(readout.foreignReadinessReportId, std::optional<std::uint8_t>(0x02));
}

}  // namespace
}  // namespace quellmark::testing
