// SPDX-License-Identifier: GPL-3.0-or-later
#include "HidrawTestbed.h"

#include <fcntl.h>
#include <stdlib.h>
#include <umockdev.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "KeyboardReportDescriptor.h"

namespace quellmark::testing {
namespace {

// Appears both as the MAJOR property and in the "dev" attribute of a node, which must agree.
constexpr int kHidrawMajor = 240;

// Four digits and the terminator. Sysfs attributes of USB devices use lower case and HID device
// names upper case, so 0x046D becomes "046d" or "046D".
std::string Hex4(std::uint16_t value, bool upper) {
  char text[5];
  std::snprintf(text, sizeof text, upper ? "%04X" : "%04x", value);
  return text;
}

// One device in the record format of umockdev-record: its path, then tagged lines.
class Record {
 public:
  // The "P:" line must come first, since the tagged lines after it belong to the device it names.
  explicit Record(const std::string& path) { text_ = "P: " + path + "\n"; }
  Record& Property(const std::string& key, const std::string& value) {
    return Line("E: " + key + "=" + value);
  }
  Record& Attribute(const std::string& key, const std::string& value) {
    return Line("A: " + key + "=" + value);
  }
  Record& Binary(const std::string& key, const std::string& hex) {
    return Line("H: " + key + "=" + hex);
  }
  Record& Link(const std::string& name, const std::string& target) {
    return Line("L: " + name + "=" + target);
  }
  // A device node; without contents umockdev backs it with a pty.
  Record& Node(const std::string& name) { return Line("N: " + name); }
  // The added empty line ends the record, so that several texts can be joined into one.
  std::string Text() const { return text_ + "\n"; }

 private:
  // Returns the record itself, which lets the callers chain their lines.
  Record& Line(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  std::string text_;
};

std::string Hex2(std::uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02x", value);
  return text;
}

// Two digits per byte without separators, as an "H:" line expects: 0x05, 0x01 becomes "0501".
std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes)
    text += Hex2(byte);
  return text;
}

// |number| (1-based) orders the devices: libudev enumerates by sysfs path.
std::string UsbPathFor(int number) {
  return "/devices/pci0000:00/0000:00:14.0/usb1/1-" + std::to_string(number);
}

// The USB device, as hidapi's enumeration reads vendor, product and release from it.
std::string UsbDeviceRecord(const MockHidDevice& device, int number) {
  // The release goes into bcdDevice as four hex digits, so 0x0100 is written "0100". The serial
  // and devnum follow from |number|, which keeps them distinct between devices.
  return Record(UsbPathFor(number))
      .Property("SUBSYSTEM", "usb")
      .Property("DEVTYPE", "usb_device")
      .Attribute("idVendor", Hex4(device.vendorId, false))
      .Attribute("idProduct", Hex4(device.productId, false))
      .Attribute("bcdDevice", Hex4(device.release, false))
      .Attribute("manufacturer", "Mock")
      .Attribute("product", device.name)
      .Attribute("serial", "1-" + std::to_string(number))
      .Attribute("busnum", "1")
      .Attribute("devnum", std::to_string(number + 1))
      .Text();
}

struct InterfacePaths {
  std::string interface, hid, hidraw, node;
};

// Interface |index| of device |number|; |hidNumber| and |nodeNumber| count across the testbed.
InterfacePaths PathsFor(const MockHidDevice& device, int number, int index, int hidNumber,
                        int nodeNumber) {
  // For device 1 with IDs 046D and C52B, index 0, hidNumber 1 and nodeNumber 0, the interface ends
  // in "1-1/1-1:1.0", the hid device below it in "0003:046D:C52B.0001", and the hidraw device in
  // "hidraw/hidraw0".
  InterfacePaths paths;
  const std::string port = "1-" + std::to_string(number);
  paths.interface = UsbPathFor(number) + "/" + port + ":1." + std::to_string(index);
  // 0003 is the bus number for USB, the same that HID_ID and the raw info ioctl give.
  paths.hid = paths.interface + "/0003:" + Hex4(device.vendorId, true) + ":" +
              Hex4(device.productId, true) + "." +
              Hex4(static_cast<std::uint16_t>(hidNumber), true);
  paths.node = "hidraw" + std::to_string(nodeNumber);
  paths.hidraw = paths.hid + "/hidraw/" + paths.node;
  return paths;
}

// One interface and the devices below it, parents first: bus and IDs from the hid device's
// uevent, the usage page from its report descriptor, the node from the hidraw device.
std::string InterfaceRecords(const MockHidDevice& device, int number, int index,
                             const MockHidInterface& interface,
                             const std::vector<std::uint8_t>& descriptor,
                             const InterfacePaths& paths, int nodeNumber) {
  // The node number doubles as the minor number, so each node gets its own device number under the
  // shared major.
  const std::string minor = std::to_string(nodeNumber);
  // Every Text() ends its own record, so the three can simply be joined. Class 03 is HID.
  return Record(paths.interface)
             .Property("SUBSYSTEM", "usb")
             .Property("DEVTYPE", "usb_interface")
             .Attribute("bInterfaceNumber", Hex2(static_cast<std::uint8_t>(index)))
             .Attribute("bInterfaceClass", "03")
             .Attribute("bInterfaceSubClass", Hex2(interface.subclass))
             .Attribute("bInterfaceProtocol", Hex2(interface.protocol))
             .Text() +
         Record(paths.hid)
             .Property("SUBSYSTEM", "hid")
             .Property("HID_ID", "0003:0000" + Hex4(device.vendorId, true) + ":0000" +
                                     Hex4(device.productId, true))
             .Property("HID_NAME", device.name)
             .Property("HID_UNIQ", "1-" + std::to_string(number))
             .Binary("report_descriptor", HexBytes(descriptor))
             .Text() +
         Record(paths.hidraw)
             .Node(paths.node)
             .Link("device", "../../")
             .Property("SUBSYSTEM", "hidraw")
             .Property("DEVNAME", "/dev/" + paths.node)
             .Property("MAJOR", std::to_string(kHidrawMajor))
             .Property("MINOR", minor)
             .Attribute("dev", std::to_string(kHidrawMajor) + ":" + minor)
             .Text();
}

}  // namespace

HidrawTestbed::HidrawTestbed() : testbed_(umockdev_testbed_new()) {}

// The handlers are members and so are destroyed after this body, when the testbed's reference here
// has already been given up.
HidrawTestbed::~HidrawTestbed() {
  for (int fd : heldLines_)
    close(fd);
  g_object_unref(testbed_);
}

bool HidrawTestbed::Active() const {
  return umockdev_in_mock_environment();
}

MockHidraw HidrawTestbed::Add(const MockHidDevice& device) {
  // A single interface with default values, which gets the keyboard's report descriptor in the
  // overload below.
  return Add(device, {MockHidInterface{}}).front();
}

// Works in two passes: the first attaches the ioctl handlers and gathers the records, the second
// fetches the descriptors of the nodes that adding those records has made. Failures throw.
std::vector<MockHidraw> HidrawTestbed::Add(const MockHidDevice& device,
                                           const std::vector<MockHidInterface>& interfaces) {
  // Remove() does not turn the counters back, so a keyboard plugged in again gets a new USB path
  // and a new node name.
  const int number = ++added_;
  std::string records = UsbDeviceRecord(device, number);
  std::vector<MockHidraw> nodes;
  for (std::size_t index = 0; index < interfaces.size(); ++index) {
    const MockHidInterface& interface = interfaces[index];
    // An empty descriptor means the keyboard's own. The same bytes go to the ioctl handler and
    // into sysfs, so both ways of reading them agree.
    const std::vector<std::uint8_t> descriptor =
        interface.reportDescriptor.empty()
            ? std::vector<std::uint8_t>(kKeyboardReportDescriptor.begin(),
                                        kKeyboardReportDescriptor.end())
            : interface.reportDescriptor;
    const int nodeNumber = nodes_++;
    const InterfacePaths paths =
        PathsFor(device, number, static_cast<int>(index), nodeNumber + 1, nodeNumber);
    MockHidraw node;
    node.nodePath = "/dev/" + paths.node;
    // The record paths start at /devices; uevents and removal need the path with /sys in front.
    node.sysfsPath = "/sys" + paths.hidraw;

    // Attached before the node exists, so that no opener can find the node without it.
    auto handler =
        std::make_unique<HidrawIoctlHandler>(device.vendorId, device.productId, descriptor);
    GError* error = nullptr;
    if (!umockdev_testbed_attach_ioctl(testbed_, node.nodePath.c_str(), handler->base(), &error)) {
      const std::string message = error ? error->message : "unknown error";
      g_clear_error(&error);
      throw std::runtime_error("attaching the ioctl handler failed: " + message);
    }
    // A plain pointer, valid as long as the testbed lives. Remove() keeps the handler, so a test
    // can still wait for the handles of a removed node to close.
    node.ioctls = handler.get();
    handlers_.push_back(std::move(handler));
    records += InterfaceRecords(device, number, static_cast<int>(index), interface, descriptor,
                                paths, nodeNumber);
    nodes.push_back(node);
  }

  GError* error = nullptr;
  // All interfaces go in with one call, with the USB device ahead of its interfaces, since a child
  // needs its parent to exist.
  if (!umockdev_testbed_add_from_string(testbed_, records.c_str(), &error)) {
    const std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error("adding the device failed: " + message);
  }
  for (MockHidraw& node : nodes) {
    // The device end, on which a test or a KeyboardBridge plays the keyboard; the program opens
    // nodePath instead.
    node.deviceFd = umockdev_testbed_get_dev_fd(testbed_, node.nodePath.c_str());
    if (node.deviceFd < 0) throw std::runtime_error("umockdev made no node for " + node.nodePath);

    // The node is a pty. While no program has it open, its device end would report a hang-up
    // on every poll; holding the line open keeps the device end quiet, as a real node is.
    const int line = open(ptsname(node.deviceFd), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (line < 0) throw std::runtime_error("cannot hold the line of " + node.nodePath + " open");
    // Held until the testbed is destroyed, even if the node is removed earlier.
    heldLines_.push_back(line);
  }
  return nodes;
}

// Only announces |action|; the device itself stays as it is in the testbed.
void HidrawTestbed::SendUevent(const MockHidraw& node, const char* action) {
  umockdev_testbed_uevent(testbed_, node.sysfsPath.c_str(), action);
}

void HidrawTestbed::Remove(const MockHidraw& node) {
  // Sent first, while the device still exists in the testbed under the path that the event names.
  SendUevent(node, "remove");
  umockdev_testbed_remove_device(testbed_, node.sysfsPath.c_str());
}

}  // namespace quellmark::testing
