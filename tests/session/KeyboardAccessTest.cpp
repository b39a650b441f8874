// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/KeyboardAccess.h"

#include <gtest/gtest.h>

#include <string>

#include "device/DeviceLink.h"
#include "support/TempFolder.h"
#include "virtual/VirtualKeyboard.h"

namespace quellmark {
namespace {

// Opens keyboards through KeyboardAccess in its recording, replaying and built-in forms, and
// checks what each reports. Open yields either an access object or an error text, and Finish ends
// the run and returns its failures as strings, empty when there is nothing to tell. This helper
// unwraps the success case; on an error it records a test failure and returns null, which callers
// must check before going on.
std::unique_ptr<KeyboardAccess> Opened(KeyboardChoice choice) {
  auto opened = KeyboardAccess::Open(std::move(choice));
  if (!opened) {
    ADD_FAILURE() << opened.error();
    return nullptr;
  }
  return std::move(*opened);
}

TEST(KeyboardAccessTest, AFileThatCannotBeRecordedToOrReplayedIsNamedWithTheReason) {
  const testing::TempFolder folder;
  const std::string missing = folder.path().string() + "/missing.jsonl";
  const struct {
    KeyboardChoice choice;
    std::string start;
  } cases[] = {
      {{.virtualKeyboard = true, .recordPath = folder.path().string()},
       "cannot record to '" + folder.path().string() + "': "},
      {{.replayPath = missing}, "cannot replay '" + missing + "': "},
  };
  for (const auto& [choice, start] : cases) {
    auto opened = KeyboardAccess::Open(choice);
    ASSERT_FALSE(opened) << start;
    const std::string& error = opened.error();
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The size check after it makes sure that a reason follows.
    EXPECT_EQ(error.rfind(start, 0), 0U) << error;
    EXPECT_GT(error.size(), start.size()) << "no reason given: " << error;
  }
}

TEST(KeyboardAccessTest, AReplayThatEndsBeforeTheRecordingFailsTheRun) {
  const std::unique_ptr<KeyboardAccess> access = Opened(
      {.replayPath = QUELLMARK_RECORDINGS_DIR "/connect-count-reset.jsonl", .replayFast = true});
  ASSERT_TRUE(access);
  EXPECT_EQ(access->virtualKeyboard(), nullptr);
  // Nothing has been sent, so the whole recording is still outstanding. Only the replay failure is
  // set, as this run records nothing.
  const KeyboardAccess::Ending ending = access->Finish();
  EXPECT_FALSE(ending.replayFailure.empty());
  EXPECT_TRUE(ending.recordingIncomplete.empty());
}

TEST(KeyboardAccessTest, TheBuiltInKeyboardStartsAtTheChosenCountAndIsWatched) {
  const std::unique_ptr<KeyboardAccess> access =
      Opened({.virtualKeyboard = true, .virtualClicks = 421});
  ASSERT_TRUE(access);
  ASSERT_NE(access->virtualKeyboard(), nullptr);
  EXPECT_EQ(access->virtualKeyboard()->ClickCount(), 421);
  EXPECT_FALSE(access->transport().Enumerate().empty());
  const KeyboardAccess::Ending ending = access->Finish();
  // With no recording to follow, there is nothing that could have been left unfinished.
  EXPECT_TRUE(ending.replayFailure.empty());
}

}  // namespace
}  // namespace quellmark
