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

constexpr int kHidrawMajor = 240;

std::string Hex4(std::uint16_t value, bool upper) {
  char text[5];
  std::snprintf(text, sizeof text, upper ? "%04X" : "%04x", value);
  return text;
}

// One device in the record format of umockdev-record: its path, then tagged lines.
class Record {
 public:
  explicit Record(const std::string& path) { text_ = "P: " + path + "\n"; }
  Record& Property(const std::string& key, const std::string& value) {
    return Line("E: " + key + "=" + value);
  }
  Record& Attribute(const std::string& key, const std::string& value) {
    return Line("A: " + key + "=" + value);
  }
  // A device node; without contents umockdev backs it with a pty.
  Record& Node(const std::string& name) { return Line("N: " + name); }
  std::string Text() const { return text_ + "\n"; }

 private:
  Record& Line(const std::string& line) {
    text_ += line + "\n";
    return *this;
  }
  std::string text_;
};

struct DevicePaths {
  std::string usb, interface, hid, hidraw, node;
};

// |number| (1-based) orders the devices: libudev enumerates by sysfs path.
DevicePaths PathsFor(const MockHidDevice& device, int number) {
  DevicePaths paths;
  const std::string port = "1-" + std::to_string(number);
  paths.usb = "/devices/pci0000:00/0000:00:14.0/usb1/" + port;
  paths.interface = paths.usb + "/" + port + ":1.0";
  paths.hid = paths.interface + "/0003:" + Hex4(device.vendorId, true) + ":" +
              Hex4(device.productId, true) + "." + Hex4(static_cast<std::uint16_t>(number), true);
  paths.node = "hidraw" + std::to_string(number - 1);
  paths.hidraw = paths.hid + "/hidraw/" + paths.node;
  return paths;
}

// The device and its parents, parents first, as hidapi's enumeration reads them: vendor,
// product and release from the usb_device, bus and IDs from the hid device's uevent.
std::string DeviceRecords(const MockHidDevice& device, int number, const DevicePaths& paths) {
  const std::string port = "1-" + std::to_string(number);
  const std::string devnum = std::to_string(number + 1);
  const std::string minor = std::to_string(number - 1);
  const std::string dev = std::to_string(kHidrawMajor) + ":" + minor;
  return Record(paths.usb)
             .Property("SUBSYSTEM", "usb")
             .Property("DEVTYPE", "usb_device")
             .Attribute("idVendor", Hex4(device.vendorId, false))
             .Attribute("idProduct", Hex4(device.productId, false))
             .Attribute("bcdDevice", Hex4(device.release, false))
             .Attribute("manufacturer", "Mock")
             .Attribute("product", device.name)
             .Attribute("serial", port)
             .Attribute("busnum", "1")
             .Attribute("devnum", devnum)
             .Text() +
         Record(paths.interface)
             .Property("SUBSYSTEM", "usb")
             .Property("DEVTYPE", "usb_interface")
             .Attribute("bInterfaceNumber", "00")
             .Attribute("bInterfaceClass", "03")
             .Text() +
         Record(paths.hid)
             .Property("SUBSYSTEM", "hid")
             .Property("HID_ID", "0003:0000" + Hex4(device.vendorId, true) + ":0000" +
                                     Hex4(device.productId, true))
             .Property("HID_NAME", device.name)
             .Property("HID_UNIQ", port)
             .Text() +
         Record(paths.hidraw)
             .Node(paths.node)
             .Property("SUBSYSTEM", "hidraw")
             .Property("DEVNAME", "/dev/" + paths.node)
             .Property("MAJOR", std::to_string(kHidrawMajor))
             .Property("MINOR", minor)
             .Attribute("dev", dev)
             .Text();
}

}  // namespace

HidrawTestbed::HidrawTestbed() : testbed_(umockdev_testbed_new()) {}

HidrawTestbed::~HidrawTestbed() {
  for (int fd : heldLines_)
    close(fd);
  g_object_unref(testbed_);
}

bool HidrawTestbed::Active() const {
  return umockdev_in_mock_environment();
}

MockHidraw HidrawTestbed::Add(const MockHidDevice& device) {
  const int number = ++added_;
  const DevicePaths paths = PathsFor(device, number);
  MockHidraw node;
  node.nodePath = "/dev/" + paths.node;
  node.sysfsPath = "/sys" + paths.hidraw;

  // Attached before the node exists, so that no opener can find the node without it.
  auto handler = std::make_unique<HidrawIoctlHandler>(device.vendorId, device.productId,
                                                      kKeyboardReportDescriptor);
  GError* error = nullptr;
  if (!umockdev_testbed_attach_ioctl(testbed_, node.nodePath.c_str(), handler->base(), &error)) {
    const std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error("attaching the ioctl handler failed: " + message);
  }
  node.ioctls = handler.get();
  handlers_.push_back(std::move(handler));

  const std::string records = DeviceRecords(device, number, paths);
  if (!umockdev_testbed_add_from_string(testbed_, records.c_str(), &error)) {
    const std::string message = error ? error->message : "unknown error";
    g_clear_error(&error);
    throw std::runtime_error("adding the device failed: " + message);
  }
  node.deviceFd = umockdev_testbed_get_dev_fd(testbed_, node.nodePath.c_str());
  if (node.deviceFd < 0) throw std::runtime_error("umockdev made no node for " + node.nodePath);

  // The node is a pty. While no program has it open, its device end would report a hang-up on
  // every poll; holding the line open keeps the device end quiet, as a real node is.
  const int line = open(ptsname(node.deviceFd), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (line < 0) throw std::runtime_error("cannot hold the line of " + node.nodePath + " open");
  heldLines_.push_back(line);
  return node;
}

void HidrawTestbed::SendUevent(const MockHidraw& node, const char* action) {
  umockdev_testbed_uevent(testbed_, node.sysfsPath.c_str(), action);
}

void HidrawTestbed::Remove(const MockHidraw& node) {
  SendUevent(node, "remove");
  umockdev_testbed_remove_device(testbed_, node.sysfsPath.c_str());
}

}  // namespace quellmark::testing
