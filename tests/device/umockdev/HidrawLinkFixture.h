// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "HidrawTestbed.h"
#include "KeyboardBridge.h"
#include "device/DeviceLink.h"
#include "device/HidapiTransport.h"
#include "support/LogCapture.h"
#include "support/TestKeyboard.h"

namespace quellmark::testing {

using namespace std::chrono_literals;

inline const MockHidDevice kQuellmark{kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease,
                                      "Quellmark Keyboard"};

// The link on hidapi, against emulated hidraw nodes, with short waits. Members are destroyed
// in reverse: the link closes its handles before the bridge stops and the testbed goes.
class HidrawLinkFixture : public ::testing::Test {
 protected:
  static constexpr LinkTimings kTimings{100ms, 200ms};
  static constexpr auto kPatience = 5000ms;
  // An open link holds two openings of the keyboard's node: its connection, and the one that
  // carries the lock every program of ours takes on the keyboard.
  static constexpr int kOpeningsOfALink = 2;

  void SetUp() override { ASSERT_TRUE(testbed.Active()) << "run this test under umockdev-wrapper"; }

  // Adds the keyboard to the testbed and serves its node with |keyboard|.
  MockHidraw PlugKeyboard() {
    MockHidraw node = testbed.Add(kQuellmark);
    bridge = std::make_unique<KeyboardBridge>(node.deviceFd, keyboard);
    return node;
  }

  // Finds the keyboard and waits until the link has |node| open.
  void Connect(const MockHidraw& node) {
    link.FindDevice();
    ASSERT_TRUE(link.IsConnected());
    ASSERT_EQ(link.devicePath(), node.nodePath);
    ASSERT_TRUE(node.ioctls->WaitForOpenHandles(kOpeningsOfALink, kPatience));
  }

  HidrawTestbed testbed;
  TestKeyboard keyboard;
  std::unique_ptr<KeyboardBridge> bridge;
  HidapiTransport transport;
  LogCapture log;
  DeviceLink link{transport, kTimings};
};

}  // namespace quellmark::testing
