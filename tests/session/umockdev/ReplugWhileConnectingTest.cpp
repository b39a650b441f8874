// SPDX-License-Identifier: GPL-3.0-or-later
// The session through the real hidapi and udev path: a keyboard pulled out while it is being
// connected, and plugged in again, is found again and counted.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <chrono>
#include <memory>

#include "HidrawTestbed.h"
#include "KeyboardBridge.h"
#include "device/HidapiTransport.h"
#include "device/UdevDeviceWatcher.h"
#include "session/KeyboardController.h"
#include "support/TestKeyboard.h"
#include "support/WaitUntil.h"

namespace quellmark::testing {
namespace {

using namespace std::chrono_literals;

const MockHidDevice kQuellmark{kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease,
                               "Quellmark Keyboard"};

TEST(ReplugWhileConnectingTest, AKeyboardPulledOutAfterAnyReportOfItsConnectingIsFoundAgain) {
  // The connect sequence is five reports: identify and its string, twice, and the counter.
  for (int reports = 1; reports <= 5; ++reports) {
    SCOPED_TRACE(reports);
    HidrawTestbed testbed;
    ASSERT_TRUE(testbed.Active()) << "run this test under umockdev-wrapper";
    TestKeyboard keyboard;
    keyboard.SetClickCount(1);
    // Deaf from that report on, as a keyboard pulled out; its node goes a moment later (an
    // emulated node's reads do not fail while the test holds its other end, so the window hears
    // of it through udev).
    keyboard.UnplugAfterReports(reports);
    const MockHidraw first = testbed.Add(kQuellmark);
    auto bridge = std::make_unique<KeyboardBridge>(first.deviceFd, keyboard);
    HidapiTransport transport;
    UdevDeviceWatcher watcher;
    QTemporaryDir folder;
    MainWindowTimings timings;
    timings.link.replyWait = 100ms;
    timings.searchPeriod = 20ms;
    timings.keepAlive = std::chrono::hours(1);
    auto controller = std::make_unique<KeyboardController>(
        DeviceAccess{transport, watcher}, ProgramFolders::For(folder.path(), folder.path()),
        timings);
    controller->Start();

    ASSERT_TRUE(WaitUntil([&] { return !keyboard.IsPlugged(); }));
    testbed.Remove(first);
    ASSERT_TRUE(WaitUntil([&] { return !controller->deviceLink().IsOpen(); }));
    bridge.reset();
    ASSERT_TRUE(first.ioctls->WaitForOpenHandles(0, 5000ms));

    keyboard.SetClickCount(250);
    keyboard.Plug();
    const MockHidraw second = testbed.Add(kQuellmark);
    bridge = std::make_unique<KeyboardBridge>(second.deviceFd, keyboard);
    EXPECT_TRUE(WaitUntil([&] {
      return controller->IsConnected() && controller->clickCount() == 250;
    })) << "state "
        << SessionStateName(controller->state()) << ", at " << second.nodePath;
    // The controller goes before the keyboard it talks to.
    controller.reset();
  }
}

}  // namespace
}  // namespace quellmark::testing
