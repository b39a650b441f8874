// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <thread>

#include "device/DeviceWatcher.h"

struct udev_monitor;

namespace quellmark {

// Watches libudev's monitor for hidraw nodes being added and removed; reports the node path
// (/dev/hidrawN), which is what hidapi's enumeration calls the interface's path.
class UdevDeviceWatcher final : public DeviceWatcher {
 public:
  UdevDeviceWatcher() = default;
  ~UdevDeviceWatcher() override;

  Status Start(Callbacks callbacks) override;
  void Stop() override;

 private:
  void Run(const Callbacks& callbacks, udev_monitor* monitor, int stopFd);

  std::mutex mutex_;
  std::thread thread_;
  int stopFd_ = -1;  // an eventfd that ends the watch
};

}  // namespace quellmark
