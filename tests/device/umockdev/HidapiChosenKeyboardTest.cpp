// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl --device on real hidapi enumeration: the chosen node is the one opened, and a
// node that is not the keyboard is refused without being opened.
#include <memory>
#include <string>
#include <vector>

#include "../../cli/CliRunner.h"
#include "HidrawLinkFixture.h"

namespace quellmark::testing {
namespace {

TEST_F(HidrawLinkFixture, DeviceOpensTheChosenKeyboardNodeAndRefusesAForeignOne) {
  const MockHidraw foreign = testbed.Add({0x046D, 0xC52B, 0x0100, "Foreign Receiver"});
  const MockHidraw firstNode = testbed.Add(kQuellmark);
  const MockHidraw secondNode = PlugKeyboard();
  VirtualKeyboard first;
  KeyboardBridge firstBridge(firstNode.deviceFd, first);
  first.SetClickCount(5);
  keyboard.SetClickCount(7);

  const CliRun chosen = RunCli({"--device", secondNode.nodePath, "count"}, &transport, kTimings);
  EXPECT_EQ(chosen.status, cli::kExitOk) << chosen.err;
  EXPECT_EQ(chosen.out, "7\n");
  EXPECT_EQ(RunCli({"count"}, &transport, kTimings).out, "5\n");

  const CliRun refused = RunCli({"--device", foreign.nodePath, "count"}, &transport, kTimings);
  EXPECT_EQ(refused.status, cli::kExitFailure);
  EXPECT_EQ(refused.err, "quellmarkctl: --device " + foreign.nodePath +
                             ": not a Quellmark keyboard (vendor 046d, product c52b, release "
                             "0100; the keyboard has vendor bcc4, product 1050, release 0100); "
                             "'quellmarkctl list' shows the keyboards present\n");
  // Every run has closed what it opened, and the refusal opened nothing.
  EXPECT_EQ(foreign.ioctls->OpenHandles(), 0);
  EXPECT_TRUE(firstNode.ioctls->WaitForOpenHandles(0, kPatience));
  EXPECT_TRUE(secondNode.ioctls->WaitForOpenHandles(0, kPatience));
}

}  // namespace
}  // namespace quellmark::testing
