// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/KeyboardInterfaceOrder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quellmark::testing {
namespace {

// Fills in the vendor, product and release that mark an interface as the keyboard's, so the cases
// vary only in path and usage page.
HidInterfaceInfo Keyboard(const std::string& path, std::uint16_t usagePage) {
  return {path, kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease, usagePage};
}

// Paths are distinct within a case, so comparing them in order is enough to show where an
// interface went.
std::vector<std::string> Paths(const std::vector<HidInterfaceInfo>& interfaces) {
  std::vector<std::string> paths;
  for (const HidInterfaceInfo& info : interfaces)
    paths.push_back(info.path);
  return paths;
}

// The range runs from 0xFF00 to the top of the 16-bit page numbers; 0xFEFF, one below, is outside
// it.
TEST(KeyboardInterfaceOrderTest, VendorDefinedPagesBound) {
  EXPECT_FALSE(IsVendorDefinedUsagePage(0x0000));
  EXPECT_FALSE(IsVendorDefinedUsagePage(0x0001));
  EXPECT_FALSE(IsVendorDefinedUsagePage(0xFEFF));
  EXPECT_TRUE(IsVendorDefinedUsagePage(0xFF00));
  EXPECT_TRUE(IsVendorDefinedUsagePage(0xFFFF));
}

TEST(KeyboardInterfaceOrderTest, TheKeyboardsVendorInterfaceComesFirstAndNothingElseMoves) {
  const HidInterfaceInfo mouse{"mouse", 0x046D, 0xC52B, 0x0100, 0x0001};
  // On a vendor-defined page but with other IDs, so it must keep its index: the page counts only
  // on the keyboard's own interfaces.
  const HidInterfaceInfo receiver{"receiver", 0x046D, 0xC52B, 0x0100, 0xFF00};
  // Same IDs, another release: not the keyboard, so its page does not count.
  const HidInterfaceInfo newer{"newer", kKeyboardVendorId, kKeyboardProductId, 0x0101, 0xFF00};
  struct Case {
    const char* name;
    std::vector<HidInterfaceInfo> given;
    std::vector<std::string> expected;
  };
  // The keyboard's interfaces trade places only among the indexes they already hold. In the fourth
  // case these are 1 and 3: the one on 0xFF00 takes 1, the one on 0x0001 takes 3, and the mouse at
  // 0 and the receiver at 2 stay.
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one keyboard interface on a standard page stays",
       {mouse, Keyboard("typing", 0x0001)},
       {"mouse", "typing"}},
      {"one keyboard interface whose page is unknown stays",
       {Keyboard("only", 0x0000), mouse},
       {"only", "mouse"}},
      {"the vendor interface behind the typing one moves to its place",
       {mouse, Keyboard("typing", 0x0001), receiver, Keyboard("command", 0xFF00)},
       {"mouse", "command", "receiver", "typing"}},
      {"already first",
       {Keyboard("command", 0xFFA0), Keyboard("typing", 0x0001)},
       {"command", "typing"}},
      {"no vendor interface: enumeration order",
       {Keyboard("typing", 0x0001), Keyboard("consumer", 0x000C)},
       {"typing", "consumer"}},
      {"two vendor interfaces keep their order",
       {Keyboard("typing", 0x0001), Keyboard("first", 0xFF00), Keyboard("second", 0xFFFF)},
       {"first", "second", "typing"}},
      {"another release is left where it is",
       {newer, Keyboard("typing", 0x0001), Keyboard("command", 0xFF00)},
       {"newer", "command", "typing"}},
  };
  for (const Case& c : cases) {
    const std::vector<HidInterfaceInfo> ordered = PreferVendorDefinedKeyboardInterfaces(c.given);
    EXPECT_EQ(Paths(ordered), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace quellmark::testing
