// SPDX-License-Identifier: GPL-3.0-or-later
#include <fstream>
#include <variant>

#include "HidrawLinkFixture.h"
#include "device/DeviceCommands.h"
#include "recording/RecordingTransport.h"
#include "recording/RecordingWriter.h"
#include "support/TempFolder.h"
#include "virtual/ReplayKeyboard.h"
#include "virtual/ReplayTransport.h"

namespace quellmark::testing {
namespace {

// What the conversation below saw of the keyboard.
struct Seen {
  // The defaults stand for a failed step; -1 keeps an unread counter apart from a counter that
  // reads 0.
  bool identified = false;
  std::int32_t countBefore = -1;
  std::int32_t countAfter = -1;
  bool closed = false;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Runs the same commands in the same order on whichever link it gets, so the live run and the
// replay can be compared as whole values. The result of the reset is dropped because countAfter
// shows its effect.
Seen Converse(DeviceLink& link) {
  Seen seen;
  seen.identified = static_cast<bool>(Identify(link));
  seen.countBefore = ReadCounter(link).count.value_or(-1);
  (void)ResetCounter(link);
  seen.countAfter = ReadCounter(link).count.value_or(-1);
  seen.closed = static_cast<bool>(SendClose(link));
  return seen;
}

class HidapiRecordingTest : public HidrawLinkFixture {};

TEST_F(HidapiRecordingTest, ARecordingTakenThroughHidapiReplaysIdentically) {
  const MockHidraw node = PlugKeyboard();
  keyboard.SetClickCount(1234);
  TempFolder folder;
  const std::filesystem::path file = folder / "hidraw.jsonl";

  // Declared outside the block because it is compared again after the replay. The end of the block
  // destroys the link, then the recording transport, then the writer, all before the file is read
  // back.
  Seen recorded;
  {
    auto created = RecordingWriter::Create(file.string(), "test", "1");
    ASSERT_TRUE(created) << created.error();
    std::unique_ptr<RecordingWriter> writer = std::move(*created);
    RecordingTransport recording(transport, *writer);
    // A link of its own on top of the recording transport; the fixture's link is never connected
    // here.
    DeviceLink recordedLink(recording, kTimings);
    recordedLink.FindDevice();
    ASSERT_TRUE(recordedLink.IsOpen());
    recorded = Converse(recordedLink);
  }
  // 1234 was set before the conversation, and the reset in its middle brings the second reading to
  // 0.
  EXPECT_EQ(recorded, (Seen{true, 1234, 0, true}));

  std::ifstream in(file);
  auto read = ReadRecording(in);
  // The message is evaluated only when the assertion fails, so std::get never asks for an error
  // that the variant does not hold.
  ASSERT_TRUE(std::holds_alternative<Recording>(read)) << std::get<RecordingError>(read).reason;
  const Recording& recording = std::get<Recording>(read);
  ASSERT_TRUE(recording.header.device);
  EXPECT_EQ(recording.header.device->path, node.nodePath);
  EXPECT_EQ(recording.header.device->vendorId, kKeyboardVendorId);
  EXPECT_EQ(recording.header.device->productId, kKeyboardProductId);
  EXPECT_EQ(recording.header.device->releaseNumber, kKeyboardRelease);
  // The testbed numbers interfaces from 0, and this keyboard has just one.
  EXPECT_EQ(recording.header.device->interfaceNumber, 0);
  EXPECT_NE(recording.header.device->usagePage, 0);

  ReplayKeyboard replay(recording, false);
  ReplayTransport replayTransport(replay);
  DeviceLink replayLink(replayTransport, kTimings);
  replayLink.FindDevice();
  ASSERT_TRUE(replayLink.IsOpen());
  EXPECT_EQ(replayLink.devicePath(), node.nodePath);
  // The replay has no access to the virtual keyboard's counter, so 1234 and 0 must come from the
  // recording.
  EXPECT_EQ(Converse(replayLink), recorded);
  EXPECT_FALSE(replay.Mismatch()) << DescribeMismatch(*replay.Mismatch());
  EXPECT_EQ(replay.Unfinished(), "");
}

}  // namespace
}  // namespace quellmark::testing
