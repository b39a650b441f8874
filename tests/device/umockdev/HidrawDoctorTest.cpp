// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl doctor on real hidapi enumeration of an emulated keyboard with a typing and a
// command interface: it names both, checks the command interface's node, and leaves it closed.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../../cli/CliRunner.h"
#include "HidrawLinkFixture.h"
#include "KeyboardReportDescriptor.h"

namespace quellmark::testing {
namespace {

TEST_F(HidrawLinkFixture, DoctorNamesTheInterfacesAndChecksTheCommandNode) {
  const MockHidInterface typing{
      1, 1, {kBootKeyboardReportDescriptor.begin(), kBootKeyboardReportDescriptor.end()}};
  const std::vector<MockHidraw> nodes = testbed.Add(kQuellmark, {typing, MockHidInterface{}});
  bridge = std::make_unique<KeyboardBridge>(nodes[1].deviceFd, keyboard);

  const CliRun run = RunCli({"doctor", "--json"}, &transport, kTimings);
  const nlohmann::json parsed = nlohmann::json::parse(run.out);
  const auto check = [&parsed](const std::string& name) {
    for (const nlohmann::json& each : parsed["checks"])
      if (each["check"] == name) return each;
    return nlohmann::json();
  };
  EXPECT_EQ(check("keyboard")["result"], "passed");
  EXPECT_EQ(check("keyboard")["finding"],
            "found a Quellmark keyboard (USB bcc4:1050, release 1.00): commands on " +
                nodes[1].nodePath + " (interface 1), a vendor-defined usage page; also " +
                nodes[0].nodePath + " (interface 0)");
  EXPECT_EQ(check("access")["result"], "passed") << check("access");
  EXPECT_EQ(check("busy")["result"], "passed") << check("busy");
  // Opened to see that it can be, and closed; the typing interface never.
  EXPECT_TRUE(nodes[1].ioctls->WaitForOpenHandles(0, kPatience));
  EXPECT_EQ(nodes[0].ioctls->OpenHandles(), 0);
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

}  // namespace
}  // namespace quellmark::testing
