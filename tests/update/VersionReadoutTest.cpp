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
  const std::optional<VersionRecord> record = ReadFirmwareVersions(
      link, replies, {}, [&] { commandsWhenReady = keyboard.ReceivedCommands(); }, kQuickPolls);

  ASSERT_TRUE(record);
  EXPECT_EQ(record->bytes(), kVersions);
  EXPECT_EQ(commandsWhenReady, (std::vector<std::uint8_t>(4, 0x10)));
  EXPECT_EQ(keyboard.ReceivedCommands().back(), 0x11);
  EXPECT_EQ(replies.VersionReply()[4], 0x16);  // the caller's sink saw the second reply
}

TEST_F(VersionReadoutTest, KeepsPollingWhileNotConnectedUntilStopped) {
  std::stop_source stop;
  bool ready = false;
  std::jthread reader([&] {
    EXPECT_FALSE(ReadFirmwareVersions(
        link, replies, stop.get_token(), [&] { ready = true; },
        ReadoutTimings{std::chrono::hours(1)}));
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
  keyboard.SetFault(0x11, VirtualKeyboard::Fault::kNoReply);
  std::stop_source stop;
  std::jthread stopper([&] {
    ASSERT_TRUE(keyboard.WaitForReports(2, kPatience));  // readiness query, version request
    stop.request_stop();
  });
  EXPECT_FALSE(ReadFirmwareVersions(patientLink, replies, stop.get_token(), {}, kQuickPolls));
}

}  // namespace
}  // namespace quellmark::testing
