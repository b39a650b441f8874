// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HidrawIoctlHandler.h"

// The library's own struct tag, declared as its header does.
typedef struct _UMockdevTestbed UMockdevTestbed;  // NOLINT(bugprone-reserved-identifier)

namespace quellmark::testing {

// One USB HID device to emulate.
struct MockHidDevice {
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t release = 0;
  std::string name = "Mock HID device";
};

// One HID interface of a device: its USB class codes and its report descriptor.
struct MockHidInterface {
  std::uint8_t subclass = 0;  // bInterfaceSubClass: 1 for the boot interface
  std::uint8_t protocol = 0;  // bInterfaceProtocol: 1 boot keyboard, 2 boot mouse, 0 none
  std::vector<std::uint8_t> reportDescriptor;  // empty: the keyboard's own
};

// What the testbed made for one interface.
struct MockHidraw {
  std::string sysfsPath;  // the hidraw device, for uevents
  std::string nodePath;   // /dev/hidrawN: what hidapi and the watcher call it
  int deviceFd = -1;      // the device's end of the node; the testbed owns it
  HidrawIoctlHandler* ioctls = nullptr;
};

// A mocked sysfs and /dev holding USB HID devices, each with the chain that hidapi's enumeration
// walks (usb_device, usb_interface, hid, hidraw) and a node that answers the report descriptor
// ioctls. The program side sees it only under umockdev-wrapper; one testbed at a time.
class HidrawTestbed {
 public:
  HidrawTestbed();
  ~HidrawTestbed();
  HidrawTestbed(const HidrawTestbed&) = delete;
  HidrawTestbed& operator=(const HidrawTestbed&) = delete;

  // True when the program side sees this testbed: the process runs under umockdev-wrapper.
  bool Active() const;

  // Adds a device with the keyboard's one interface; it enumerates after every device added
  // before it.
  MockHidraw Add(const MockHidDevice& device);
  // Adds a device with these interfaces (numbered 0, 1, ...), each with its own hidraw node.
  std::vector<MockHidraw> Add(const MockHidDevice& device,
                              const std::vector<MockHidInterface>& interfaces);
  // Sends a uevent ("add", "remove", "change") for the hidraw device to udev monitors.
  void SendUevent(const MockHidraw& node, const char* action);
  // Sends "remove", then takes the device out of sysfs (umockdev sends nothing itself).
  void Remove(const MockHidraw& node);

 private:
  UMockdevTestbed* testbed_;
  std::vector<std::unique_ptr<HidrawIoctlHandler>> handlers_;
  std::vector<int> heldLines_;
  int added_ = 0;
  int nodes_ = 0;
};

}  // namespace quellmark::testing
