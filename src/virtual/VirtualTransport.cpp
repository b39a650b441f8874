// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual/VirtualTransport.h"

namespace quellmark {
namespace {

// Each connection is bound to the plugging it was opened under. It passes plugGeneration_ with
// every report and read, so after an unplug it keeps failing even once the keyboard is plugged in
// again.
class VirtualConnection final : public HidConnection {
 public:
  VirtualConnection(VirtualKeyboard& keyboard, std::uint64_t plugGeneration)
      : keyboard_(keyboard), plugGeneration_(plugGeneration) {}
  // Pairs with the Attach() that Open() made before constructing this object.
  ~VirtualConnection() override { keyboard_.Detach(); }

  Status Write(const DeviceReport& report) override {
    if (keyboard_.Receive(report, plugGeneration_, &cancelled_)) return Status::Ok();
    return Failed{Refusal()};
  }

  // Pacing holds a report for one interval at most; only a stall holds it longer.
  Result<WriteStatus, WriteFailure> WriteIfPrompt(const DeviceReport& report) override {
    bool stalled = false;
    if (keyboard_.Receive(report, plugGeneration_, &cancelled_, &stalled)) {
      return WriteStatus::kWritten;
    }
    if (stalled) return WriteStatus::kMayStall;
    // The flag beside the reason is true only when the keyboard can no longer be reached and
    // nobody cancelled. A connection closed from this side is thus not taken for a lost keyboard.
    return Failed{WriteFailure{Refusal(), !cancelled_ && !keyboard_.Reaches(plugGeneration_)}};
  }

  ReadStatus Read(DeviceReport& report, std::size_t& bytesRead) override {
    report = {};
    const ReadStatus status = keyboard_.NextReply(report, plugGeneration_, cancelled_);
    bytesRead = status == ReadStatus::kReport ? kReportSize : 0;
    return status;
  }

  void Cancel() override {
    // The flag must be set before the wake-up: a reader woken first would find it still false and
    // go back to waiting.
    cancelled_ = true;
    keyboard_.WakeReaders();
  }

 private:
  // Why the keyboard did not take a report.
  std::string Refusal() const {
    // Cancellation is tested first, so a closed connection is named as such even if the keyboard
    // is unplugged as well.
    return cancelled_              ? "the connection was closed"
           : keyboard_.IsPlugged() ? "the virtual keyboard refused the report"
                                   : "the virtual keyboard is unplugged";
  }

  VirtualKeyboard& keyboard_;
  const std::uint64_t plugGeneration_;
  std::atomic<bool> cancelled_{false};
};

HidInterfaceInfo KeyboardInterface() {
  return {VirtualKeyboard::kPath, kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease};
}

}  // namespace

VirtualTransport::VirtualTransport(VirtualKeyboard& keyboard) : keyboard_(keyboard) {}

void VirtualTransport::AddOtherInterface(const HidInterfaceInfo& info, bool beforeKeyboard) {
  std::lock_guard lock(mutex_);
  (beforeKeyboard ? before_ : after_).push_back(info);
}

void VirtualTransport::DenyAccess(bool denied) {
  std::lock_guard lock(mutex_);
  accessDenied_ = denied;
}

std::vector<HidInterfaceInfo> VirtualTransport::Enumerate() {
  std::lock_guard lock(mutex_);
  std::vector<HidInterfaceInfo> interfaces = before_;
  if (keyboard_.IsPlugged()) interfaces.push_back(KeyboardInterface());
  interfaces.insert(interfaces.end(), after_.begin(), after_.end());
  return interfaces;
}

Result<std::unique_ptr<HidConnection>> VirtualTransport::Open(const std::string& path) {
  if (path == VirtualKeyboard::kPath) {
    // The lock lasts only for this if statement, so Attach() below runs without mutex_ held. A
    // denied open returns before attaching and leaves nothing to detach.
    if (std::lock_guard lock(mutex_); accessDenied_) {
      return Failed{std::string(kPermissionDeniedReason)};
    }
    if (const auto generation = keyboard_.Attach()) {
      return std::make_unique<VirtualConnection>(keyboard_, *generation);
    }
    return Failed{"the virtual keyboard is unplugged"};
  }
  return Failed{"no such virtual device"};
}

VirtualDeviceWatcher::VirtualDeviceWatcher(VirtualKeyboard& keyboard) : keyboard_(keyboard) {}

VirtualDeviceWatcher::~VirtualDeviceWatcher() {
  Stop();
}

Status VirtualDeviceWatcher::Start(Callbacks callbacks) {
  // Dropping any earlier listener first means a second Start() replaces the callbacks instead of
  // having both sets called.
  Stop();
  listenerId_ = keyboard_.AddPlugListener([callbacks = std::move(callbacks)](bool plugged) {
    const auto& callback = plugged ? callbacks.arrived : callbacks.removed;
    if (callback) callback(VirtualKeyboard::kPath);
  });
  return Status::Ok();
}

void VirtualDeviceWatcher::Stop() {
  // The keyboard numbers its listeners from 1, so 0 can mean that none is registered. Resetting
  // the id lets Stop() be called repeatedly, as the destructor may do.
  if (listenerId_ != 0) keyboard_.RemovePlugListener(listenerId_);
  listenerId_ = 0;
}

}  // namespace quellmark
