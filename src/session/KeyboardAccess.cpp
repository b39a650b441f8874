// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/KeyboardAccess.h"

#include "device/HidapiTransport.h"
#include "device/UdevDeviceWatcher.h"
#include "recording/RecordingFile.h"
#include "recording/RecordingTransport.h"
#include "recording/RecordingWriter.h"
#include "virtual/ReplayKeyboard.h"
#include "virtual/ReplayTransport.h"
#include "virtual/VirtualKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark {
namespace {

// Firmware versions the built-in keyboard reports: Bluetooth 0100000023 (model 014702),
// mainboard 0200000045 (model 025001), bytes X0..X7 of each processor in turn. Both programs
// show the same, so a segment file made to try one is judged alike by the other.
constexpr VirtualKeyboard::VersionRecord kVirtualVersions{
    0x23, 0x02, 0x47, 0x01, 0x00, 0x00, 0x00, 0x01, 0x45, 0x01, 0x50, 0x02, 0x00, 0x00, 0x00, 0x02};

}  // namespace

// Declared in the order they are built, so that each is destroyed before what it talks to.
struct KeyboardAccess::Parts {
  std::unique_ptr<VirtualKeyboard> keyboard;
  std::unique_ptr<ReplayKeyboard> replay;
  std::unique_ptr<HidTransport> chosen;
  std::unique_ptr<RecordingWriter> recorder;
  std::unique_ptr<RecordingTransport> recording;
  std::unique_ptr<DeviceWatcher> watcher;
  // Not owned: it points at the chosen transport, at the caller's own, or at the recording wrapper
  // around either. Open sets it before any KeyboardAccess exists, so transport() dereferences it
  // unchecked.
  HidTransport* transport = nullptr;
  std::string recordPath;
};

// When several choices are set, the first match wins: a replay, then the caller's transport, then
// the virtual keyboard, then hidapi. With both a replay path and |transport| given, the caller's
// transport is ignored. Recording is independent of that order and wraps whichever was picked.
Result<std::unique_ptr<KeyboardAccess>> KeyboardAccess::Open(KeyboardChoice choice) {
  auto parts = std::make_unique<Parts>();
  if (!choice.replayPath.empty()) {
    std::variant<Recording, RecordingError> read = ReadRecordingFile(choice.replayPath);
    if (const auto* error = std::get_if<RecordingError>(&read)) {
      const std::string line = error->line ? "line " + std::to_string(error->line) + ": " : "";
      return Failed{"cannot replay '" + choice.replayPath + "': " + line + error->reason};
    }
    parts->replay =
        std::make_unique<ReplayKeyboard>(std::get<Recording>(std::move(read)), choice.replayFast);
    // The transport keeps to the keyboard held in |parts|, so the keyboard has to be made first.
    parts->chosen = std::make_unique<ReplayTransport>(*parts->replay);
  } else if (choice.transport) {
    parts->transport = choice.transport;
  } else if (choice.virtualKeyboard) {
    parts->keyboard = std::make_unique<VirtualKeyboard>();
    parts->keyboard->SetClickCount(choice.virtualClicks);
    parts->keyboard->SetVersionRecord(kVirtualVersions);
    parts->chosen = std::make_unique<VirtualTransport>(*parts->keyboard);
  } else {
    parts->chosen = std::make_unique<HidapiTransport>();
  }
  // |chosen| stays null only for the caller's transport, which has already been stored above.
  if (parts->chosen) parts->transport = parts->chosen.get();

  if (!choice.recordPath.empty()) {
    Result<std::unique_ptr<RecordingWriter>> created = RecordingWriter::Create(
        choice.recordPath, std::move(choice.program), std::move(choice.programVersion));
    if (!created) return Failed{"cannot record to '" + choice.recordPath + "': " + created.error()};
    parts->recorder = std::move(*created);
    // The wrapper takes the transport picked so far, and only then does the pointer move to the
    // wrapper, so callers' traffic passes through the recording on its way to the keyboard.
    parts->recording = std::make_unique<RecordingTransport>(*parts->transport, *parts->recorder);
    parts->transport = parts->recording.get();
    parts->recordPath = choice.recordPath;
  }
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<KeyboardAccess>(new KeyboardAccess(std::move(parts)));
}

KeyboardAccess::KeyboardAccess(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

// Defined here because destroying the unique_ptr needs the complete Parts, which the header only
// declares.
KeyboardAccess::~KeyboardAccess() = default;

HidTransport& KeyboardAccess::transport() {
  return *parts_->transport;
}

DeviceWatcher& KeyboardAccess::watcher() {
  // Nothing locks this check, so first calls from two threads at once could each build a watcher.
  // A caller's own transport sets neither |replay| nor |keyboard| and so gets the udev watcher,
  // like hidapi.
  if (!parts_->watcher) {
    if (parts_->replay)
      parts_->watcher = std::make_unique<ReplayDeviceWatcher>(*parts_->replay);
    else if (parts_->keyboard)
      parts_->watcher = std::make_unique<VirtualDeviceWatcher>(*parts_->keyboard);
    else
      parts_->watcher = std::make_unique<UdevDeviceWatcher>();
  }
  return *parts_->watcher;
}

VirtualKeyboard* KeyboardAccess::virtualKeyboard() {
  return parts_->keyboard.get();
}

void KeyboardAccess::OnReplayMismatch(std::function<void(const ReplayMismatch&)> callback) {
  // Without a replay the callback is discarded and never called.
  if (parts_->replay) parts_->replay->OnMismatch(std::move(callback));
}

KeyboardAccess::Ending KeyboardAccess::Finish() {
  Ending ending;
  if (parts_->recorder) {
    // An empty string from Close means success, and the field then stays empty.
    if (std::string error = parts_->recorder->Close(); !error.empty())
      ending.recordingIncomplete = "the recording to '" + parts_->recordPath + "' is incomplete (" +
                                   error + "); it was not written, and a file there was kept";
  }
  if (parts_->replay) {
    // A mismatch takes precedence: Unfinished is asked only when no report differed. Both fields
    // of the ending can be filled when a replay is itself recorded.
    if (const std::optional<ReplayMismatch> mismatch = parts_->replay->Mismatch())
      ending.replayFailure = DescribeMismatch(*mismatch);
    else
      ending.replayFailure = parts_->replay->Unfinished();
  }
  return ending;
}

}  // namespace quellmark
