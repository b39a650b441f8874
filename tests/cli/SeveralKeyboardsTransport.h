// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "device/HidTransport.h"
#include "virtual/VirtualKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {

// Several virtual keyboards listed under hidraw-like paths, among devices that are not the
// keyboard; remembers every path it was asked to open.
class SeveralKeyboardsTransport final : public HidTransport {
 public:
  // Each keyboard listed at its path while it is plugged in.
  void AddKeyboard(std::string path, VirtualKeyboard& keyboard) {
    keyboards_.push_back({std::move(path), std::make_unique<VirtualTransport>(keyboard)});
  }
  // Listed always, never the keyboard.
  void AddOther(HidInterfaceInfo info) { others_.push_back(std::move(info)); }

  std::vector<HidInterfaceInfo> Enumerate() override {
    std::vector<HidInterfaceInfo> listed = others_;
    for (const Keyboard& keyboard : keyboards_) {
      for (HidInterfaceInfo info : keyboard.transport->Enumerate()) {
        info.path = keyboard.path;
        listed.push_back(info);
      }
    }
    return listed;
  }

  Result<std::unique_ptr<HidConnection>> Open(const std::string& path) override {
    {
      std::lock_guard lock(mutex_);
      opened_.push_back(path);
    }
    for (const Keyboard& keyboard : keyboards_) {
      if (keyboard.path == path) return keyboard.transport->Open(VirtualKeyboard::kPath);
    }
    return Failed{"not a keyboard of the test"};
  }

  std::vector<std::string> Opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
  }

 private:
  struct Keyboard {
    std::string path;
    std::unique_ptr<VirtualTransport> transport;
  };
  std::vector<Keyboard> keyboards_;
  std::vector<HidInterfaceInfo> others_;
  mutable std::mutex mutex_;
  std::vector<std::string> opened_;
};

}  // namespace quellmark::testing
