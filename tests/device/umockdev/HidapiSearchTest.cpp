// SPDX-License-Identifier: GPL-3.0-or-later
#include <ostream>
#include <string>
#include <vector>

#include "HidrawLinkFixture.h"
#include "KeyboardReportDescriptor.h"
#include "device/DeviceCommands.h"

namespace quellmark::testing {
namespace {

const MockHidDevice kForeign{0x046D, 0xC52B, 0x0100, "Foreign Receiver"};
// Vendor and product match the keyboard, so only the release can rule this device out.
const MockHidDevice kWrongRelease{kKeyboardVendorId, kKeyboardProductId, 0x0101,
                                  "Quellmark Keyboard"};

// One enumeration and its expected outcome. Both indexes refer to |devices|, and lastExamined must
// be valid even when no keyboard is present.
struct SearchCase {
  const char* name;
  std::vector<MockHidDevice> devices;  // in enumeration order
  int keyboard;                        // index of the one to use, or -1
  int lastExamined;                    // index whose node devicePath() ends as

  // Makes gtest print the name of the case instead of the bytes of the struct.
  friend void PrintTo(const SearchCase& search, std::ostream* out) { *out << search.name; }
};

class HidapiSearchTest : public HidrawLinkFixture,
                         public ::testing::WithParamInterface<SearchCase> {};

TEST_P(HidapiSearchTest, FindDeviceOpensTheFirstExactMatchOnly) {
  const SearchCase& search = GetParam();
  std::vector<MockHidraw> nodes;
  for (const MockHidDevice& device : search.devices)
    nodes.push_back(testbed.Add(device));
  // Only the expected keyboard gets a bridge; the other nodes exist, but nothing answers on them.
  if (search.keyboard >= 0)
    bridge = std::make_unique<KeyboardBridge>(nodes[search.keyboard].deviceFd, keyboard);

  // The transport sees the devices in the order they were placed, with the identity from sysfs.
  const std::vector<HidInterfaceInfo> interfaces = transport.Enumerate();
  // Fatal, because the loop below uses the same index for both lists.
  ASSERT_EQ(interfaces.size(), nodes.size());
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(interfaces[i].path, nodes[i].nodePath);
    EXPECT_EQ(interfaces[i].vendorId, search.devices[i].vendorId);
    EXPECT_EQ(interfaces[i].productId, search.devices[i].productId);
    EXPECT_EQ(interfaces[i].releaseNumber, search.devices[i].release);
  }

  link.FindDevice();
  EXPECT_EQ(link.IsConnected(), search.keyboard >= 0);
  // The path is set for a refused device too: in the case without a keyboard it ends as the node
  // of device 1, although the link is not connected.
  EXPECT_EQ(link.devicePath(), nodes[search.lastExamined].nodePath);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    // With the keyboard at index 2 the nodes expect 0, 0 and 2 openings. An index of -1 equals no
    // position, so every node then expects 0.
    const int expected = static_cast<int>(i) == search.keyboard ? kOpeningsOfALink : 0;
    // Waits instead of reading the count once, since openings are counted on umockdev's thread and
    // may show up a little late.
    EXPECT_TRUE(nodes[i].ioctls->WaitForOpenHandles(expected, kPatience))
        << nodes[i].nodePath << " has " << nodes[i].ioctls->OpenHandles() << " handles open";
  }
  // A correct answer shows that the opened node is the one the bridge serves, not just one with
  // the right path.
  if (search.keyboard >= 0) {
    keyboard.SetClickCount(1000);
    EXPECT_EQ(ReadCounter(link).count, 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Enumerations, HidapiSearchTest,
    ::testing::Values(SearchCase{"KeyboardBehindForeignAndWrongRelease",
                                 {kForeign, kWrongRelease, kQuellmark},
                                 2,
                                 2},
                      SearchCase{"SearchStopsAtTheKeyboard", {kQuellmark, kWrongRelease}, 0, 0},
                      SearchCase{"NoKeyboard", {kForeign, kWrongRelease}, -1, 1}),
    [](const ::testing::TestParamInfo<SearchCase>& search) { return search.param.name; });

// A keyboard that also types: hidapi lists its boot keyboard interface first, but the search
// takes the interface on the vendor-defined page, the one the udev rule opens to the user.
TEST_F(HidrawLinkFixture, FindDevicePrefersTheKeyboardsVendorDefinedInterface) {
  // Subclass 1 with protocol 1 marks a boot keyboard in the USB HID class.
  const MockHidInterface typing{
      1, 1, {kBootKeyboardReportDescriptor.begin(), kBootKeyboardReportDescriptor.end()}};
  // The position in the list is the interface number: 0 types, and 1, with the default descriptor,
  // takes the commands.
  const std::vector<MockHidraw> nodes = testbed.Add(kQuellmark, {typing, MockHidInterface{}});
  bridge = std::make_unique<KeyboardBridge>(nodes[1].deviceFd, keyboard);

  const std::vector<HidInterfaceInfo> interfaces = transport.Enumerate();
  ASSERT_EQ(interfaces.size(), 2u);
  // The transport returns the vendor-defined interface first, the reverse of the order in which
  // the testbed made the nodes.
  EXPECT_EQ(interfaces[0].path, nodes[1].nodePath);
  EXPECT_EQ(interfaces[0].usagePage, 0xFF00);
  EXPECT_EQ(interfaces[1].path, nodes[0].nodePath);
  EXPECT_EQ(interfaces[1].usagePage, 0x0001);

  Connect(nodes[1]);
  // Checked after the link is open, so it shows that the search passed over the typing interface
  // without holding it.
  EXPECT_EQ(nodes[0].ioctls->OpenHandles(), 0);
  keyboard.SetClickCount(1000);
  EXPECT_EQ(ReadCounter(link).count, 1000);
}

}  // namespace
}  // namespace quellmark::testing
