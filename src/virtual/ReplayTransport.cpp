// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual/ReplayTransport.h"

namespace quellmark {
namespace {

// Carries one opened connection to the shared ReplayKeyboard, which holds the replay's state and
// must outlive it. The plug generation from Attach goes with each write and read, so the keyboard
// can tell this connection's plugging from a later one. Destruction calls Detach, the counterpart
// of the Attach in ReplayTransport::Open.
class ReplayConnection final : public HidConnection {
 public:
  ReplayConnection(ReplayKeyboard& keyboard, std::uint64_t plugGeneration)
      : keyboard_(keyboard), plugGeneration_(plugGeneration) {}
  ~ReplayConnection() override { keyboard_.Detach(); }

  Status Write(const DeviceReport& report) override {
    if (keyboard_.Receive(report, plugGeneration_)) return Status::Ok();
    return Failed{Refusal()};
  }

  // The replay answers at once: no write can stall.
  Result<WriteStatus, WriteFailure> WriteIfPrompt(const DeviceReport& report) override {
    if (keyboard_.Receive(report, plugGeneration_)) return WriteStatus::kWritten;
    return Failed{WriteFailure{Refusal(), !keyboard_.Reaches(plugGeneration_)}};
  }

  ReadStatus Read(DeviceReport& report, std::size_t& bytesRead) override {
    // Cleared first, so a read that fails or is cancelled does not leave an earlier report with
    // the caller.
    report = {};
    bytesRead = 0;
    return keyboard_.NextReply(report, bytesRead, plugGeneration_, cancelled_);
  }

  void Cancel() override {
    // The flag must be set before the wake-up, or a woken reader could find nothing changed and
    // wait again.
    cancelled_ = true;
    keyboard_.WakeReaders();
  }

 private:
  std::string Refusal() const {
    // Asked first, because a difference also makes the keyboard disappear and would otherwise be
    // reported as an unplugging.
    if (keyboard_.Mismatch()) return "the report differs from the recording";
    return keyboard_.Reaches(plugGeneration_) ? "the write failed in the recording"
                                              : "the keyboard was unplugged in the recording";
  }

  ReplayKeyboard& keyboard_;
  const std::uint64_t plugGeneration_;
  std::atomic<bool> cancelled_{false};
};

}  // namespace

std::vector<HidInterfaceInfo> ReplayTransport::Enumerate() {
  std::vector<HidInterfaceInfo> interfaces;
  if (auto listed = keyboard_.Listed()) interfaces.push_back(*listed);
  return interfaces;
}

Result<std::unique_ptr<HidConnection>> ReplayTransport::Open(const std::string& path) {
  const std::optional<HidInterfaceInfo> listed = keyboard_.Listed();
  if (listed && listed->path == path) {
    // Attach can still return nullopt here, as the keyboard may be unplugged after Listed
    // answered.
    if (const auto generation = keyboard_.Attach())
      return std::make_unique<ReplayConnection>(keyboard_, *generation);
  }
  return Failed{"the recorded keyboard is not plugged in at this point"};
}

ReplayDeviceWatcher::~ReplayDeviceWatcher() {
  Stop();
}

Status ReplayDeviceWatcher::Start(Callbacks callbacks) {
  // Starting again replaces the earlier listener; without this its id would be overwritten and it
  // could not be removed.
  Stop();
  listenerId_ = keyboard_.AddPlugListener(
      [callbacks = std::move(callbacks)](bool plugged, const std::string& path) {
        const auto& callback = plugged ? callbacks.arrived : callbacks.removed;
        if (callback) callback(path);
      });
  return Status::Ok();
}

void ReplayDeviceWatcher::Stop() {
  // Listener ids start at 1, so 0 means none is registered and a repeated Stop does nothing.
  if (listenerId_ != 0) keyboard_.RemovePlugListener(listenerId_);
  listenerId_ = 0;
}

}  // namespace quellmark
