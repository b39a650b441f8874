// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <mutex>
#include <vector>

#include "device/DeviceWatcher.h"
#include "device/HidTransport.h"
#include "virtual/VirtualKeyboard.h"

namespace quellmark {

// Lists and opens the virtual keyboard (while it is plugged in), behind any number of other
// interfaces that tests place before or after it.
class VirtualTransport final : public HidTransport {
 public:
  explicit VirtualTransport(VirtualKeyboard& keyboard);

  // Another interface in the enumeration; it never opens.
  void AddOtherInterface(const HidInterfaceInfo& info, bool beforeKeyboard = true);
  // While denied, opening the keyboard fails as a hidraw node does before udev has applied the
  // access rule: it is listed, but permission is denied.
  void DenyAccess(bool denied);

  std::vector<HidInterfaceInfo> Enumerate() override;
  Result<std::unique_ptr<HidConnection>> Open(const std::string& path) override;

 private:
  VirtualKeyboard& keyboard_;
  std::mutex mutex_;
  std::vector<HidInterfaceInfo> before_;
  std::vector<HidInterfaceInfo> after_;
  bool accessDenied_ = false;
};

// Reports the virtual keyboard being unplugged and plugged back in.
class VirtualDeviceWatcher final : public DeviceWatcher {
 public:
  explicit VirtualDeviceWatcher(VirtualKeyboard& keyboard);
  ~VirtualDeviceWatcher() override;

  Status Start(Callbacks callbacks) override;
  void Stop() override;

 private:
  VirtualKeyboard& keyboard_;
  int listenerId_ = 0;
};

}  // namespace quellmark
