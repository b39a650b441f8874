// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "device/DeviceWatcher.h"
#include "device/HidTransport.h"
#include "session/DeviceAccess.h"
#include "util/Result.h"

namespace quellmark {

class VirtualKeyboard;
struct ReplayMismatch;

// Which keyboard a program talks to, as its command line chose it.
struct KeyboardChoice {
  // The built-in virtual keyboard, starting at |virtualClicks|, instead of a real one.
  bool virtualKeyboard = false;
  std::int32_t virtualClicks = 0;
  // Every report written to this file as it happens (JSON Lines), when not empty.
  std::string recordPath{};
  // A keyboard that answers from this recording, when not empty; at once with |replayFast|.
  std::string replayPath{};
  bool replayFast = false;
  // Named in a recording's first line.
  std::string program{};
  std::string programVersion{};
  // A transport the caller owns, in place of hidapi (tests); recorded like any other.
  HidTransport* transport = nullptr;
};

// The one place that turns a KeyboardChoice into a transport and a watcher: hidapi and udev,
// the virtual keyboard, or a replay, with a recording around whichever was chosen. It owns all
// of them, so it must outlive whatever talks through it.
class KeyboardAccess {
 public:
  // Opens the recording to write or to replay; the reason when it cannot, in a sentence that
  // names the file.
  static Result<std::unique_ptr<KeyboardAccess>> Open(KeyboardChoice choice);
  ~KeyboardAccess();
  KeyboardAccess(const KeyboardAccess&) = delete;
  KeyboardAccess& operator=(const KeyboardAccess&) = delete;

  HidTransport& transport();
  // Made on first use: the command line searches without watching.
  DeviceWatcher& watcher();
  DeviceAccess access() { return DeviceAccess{transport(), watcher()}; }

  // The built-in keyboard when it was chosen, for a demo that keeps counting; null otherwise.
  VirtualKeyboard* virtualKeyboard();
  // Called on the replay's thread at the first report that differs from the recording.
  void OnReplayMismatch(std::function<void(const ReplayMismatch&)> callback);

  // How the run's recording or replay ended, once the program is done with the keyboard.
  struct Ending {
    // The recording could not be written whole, in a sentence that names the file: the file
    // was left as it was, and a run that succeeded otherwise fails.
    std::string recordingIncomplete;
    // A replay that met a difference or ended before the recording did (a line of its own):
    // the run fails.
    std::string replayFailure;
  };
  Ending Finish();

 private:
  struct Parts;
  explicit KeyboardAccess(std::unique_ptr<Parts> parts);
  std::unique_ptr<Parts> parts_;
};

}  // namespace quellmark
