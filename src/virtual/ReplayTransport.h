// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/DeviceWatcher.h"
#include "device/HidTransport.h"
#include "virtual/ReplayKeyboard.h"

namespace quellmark {

// Lists and opens the replay keyboard while it is plugged in, under the recorded path and ids.
class ReplayTransport final : public HidTransport {
 public:
  explicit ReplayTransport(ReplayKeyboard& keyboard) : keyboard_(keyboard) {}

  std::vector<HidInterfaceInfo> Enumerate() override;
  Result<std::unique_ptr<HidConnection>> Open(const std::string& path) override;

 private:
  ReplayKeyboard& keyboard_;
};

// Reports the replay keyboard being pulled out and plugged back in as the recording says, and
// going away at the first difference.
class ReplayDeviceWatcher final : public DeviceWatcher {
 public:
  explicit ReplayDeviceWatcher(ReplayKeyboard& keyboard) : keyboard_(keyboard) {}
  ~ReplayDeviceWatcher() override;

  Status Start(Callbacks callbacks) override;
  void Stop() override;

 private:
  ReplayKeyboard& keyboard_;
  int listenerId_ = 0;
};

}  // namespace quellmark
