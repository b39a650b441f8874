/*
 * Checks a udev rules file, and the matcher that evaluates it, against hidraw devices mocked in a
 * testbed. The tests add devices, look up the resulting sysfs paths through libudev and compare
 * the tags the rules yield with the expected ones. One test applies the rules file to several
 * devices and interfaces; the other uses small inline rules to pin down how keys match along the
 * device chain.
 */
#include <gtest/gtest.h>
#include <libudev.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "HidrawTestbed.h"
#include "KeyboardReportDescriptor.h"
#include "UdevRuleMatcher.h"
#include "device/DeviceReport.h"

namespace quellmark::testing {
namespace {

const MockHidInterface kCommandInterface{};
const MockHidInterface kTypingInterface{
    1, 1, {kBootKeyboardReportDescriptor.begin(), kBootKeyboardReportDescriptor.end()}};
// The empty descriptor stands for the keyboard's own, as in kCommandInterface, so the class codes
// alone tell the two apart.
const MockHidInterface kBootMouseInterface{1, 2, {}};

// The rules, applied as udev applies them on "add", to the hidraw devices of a testbed.
class UdevRuleTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no case runs without the
  // mock.
  void SetUp() override { ASSERT_TRUE(testbed.Active()) << "run this test under umockdev-wrapper"; }

  std::set<std::string> Tags(const UdevRules& rules, const MockHidraw& node) {
    const std::unique_ptr<udev_device, decltype(&udev_device_unref)> device(
        udev_device_new_from_syspath(context.get(), node.sysfsPath.c_str()), udev_device_unref);
    if (!device) {
      // Reported as a failure, because the empty set alone would satisfy the cases that expect no
      // tag.
      ADD_FAILURE() << "libudev does not see " << node.sysfsPath;
      return {};
    }
    return rules.TagsFor(device.get());
  }

  // Declared before context, so the mock exists before udev_new() and is destroyed after the
  // context.
  HidrawTestbed testbed;
  std::unique_ptr<struct udev, decltype(&udev_unref)> context{udev_new(), udev_unref};
};

TEST_F(UdevRuleTest, OnlyTheCommandInterfaceOfRelease100IsOpenedToTheSeat) {
  const UdevRules rules = UdevRules::FromFile(QUELLMARK_UDEV_RULE);
  const MockHidDevice keyboard{kKeyboardVendorId, kKeyboardProductId, 0x0100, "Quellmark"};
  const MockHidDevice newer{kKeyboardVendorId, kKeyboardProductId, 0x0101, "Quellmark"};
  const MockHidDevice foreign{0x046D, 0xC52B, 0x0100, "Foreign Receiver"};
  struct Case {
    const char* name;
    MockHidDevice device;
    std::vector<MockHidInterface> interfaces;
    std::vector<bool> opened;  // per interface
  };
  const std::vector<Case> cases = {
      {"typing and command interface",
       keyboard,
       {kTypingInterface, kCommandInterface},
       {false, true}},
      {"a boot mouse interface", keyboard, {kBootMouseInterface}, {false}},
      {"another release", newer, {kCommandInterface}, {false}},
      {"another device", foreign, {kCommandInterface}, {false}},
  };
  for (const Case& c : cases) {
    // Devices of earlier cases stay in the testbed; a case checks just the nodes it added.
    const std::vector<MockHidraw> nodes = testbed.Add(c.device, c.interfaces);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      const std::set<std::string> expected =
          c.opened[i] ? std::set<std::string>{"uaccess"} : std::set<std::string>{};
      EXPECT_EQ(Tags(rules, nodes[i]), expected) << c.name << ", interface " << i;
    }
  }
}

// What the rules file relies on: all parent keys of one rule match on one device of the chain.
TEST_F(UdevRuleTest, ParentKeysOfOneRuleMatchOnOneDevice) {
  const MockHidraw node =
      testbed.Add(MockHidDevice{kKeyboardVendorId, kKeyboardProductId, 0x0100, "Quellmark"},
                  {kCommandInterface})[0];
  struct Case {
    const char* rule;
    std::set<std::string> tags;
  };
  // The "!=" case matches on the interface, whose protocol is "00"; a device in the chain without
  // that attribute cannot match. In the last case rule 0 jumps to the LABEL at index 2 and the
  // walk goes on at 3, so "skipped" is never added.
  const Case cases[] = {
      {R"(SUBSYSTEMS=="usb", ATTRS{idVendor}=="bcc4", TAG+="device")", {"device"}},
      {R"(SUBSYSTEMS=="usb", ATTRS{bInterfaceProtocol}=="00", TAG+="interface")", {"interface"}},
      // On two different parents: never together.
      {R"(ATTRS{idVendor}=="bcc4", ATTRS{bInterfaceProtocol}=="00", TAG+="both")", {}},
      {R"(SUBSYSTEM=="hidraw", ATTRS{idProduct}=="1050|2000", TAG+="alternative")",
       {"alternative"}},
      {R"(SUBSYSTEM=="usb", TAG+="device itself")", {}},
      {R"(ATTRS{bInterfaceProtocol}!="01", TAG+="not boot")", {"not boot"}},
      {"ATTRS{idVendor}==\"bcc4\", GOTO=\"end\"\nTAG+=\"skipped\"\nLABEL=\"end\"\nTAG+=\"after\"",
       {"after"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tags(UdevRules(c.rule), node), c.tags) << c.rule;
  }
}

}  // namespace
}  // namespace quellmark::testing
