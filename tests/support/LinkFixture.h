// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "device/DeviceLink.h"
#include "support/LogCapture.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {

using namespace std::chrono_literals;

// A link on the virtual keyboard with short waits; the keyboard is found unless a test says
// otherwise.
class LinkFixture : public ::testing::Test {
 protected:
  static constexpr LinkTimings kTimings{std::chrono::milliseconds(50),
                                        std::chrono::milliseconds(150)};
  static constexpr auto kPatience = std::chrono::milliseconds(5000);

  // A failed ASSERT leaves only this function, not the test that called it; a test that must stop
  // there has to check HasFatalFailure() itself.
  void Connect() {
    link.FindDevice();
    ASSERT_TRUE(link.IsConnected());
    ASSERT_TRUE(keyboard.WaitForReaders(1, 1, kPatience));
  }

  // Byte 3 and those after byte 7 stay zero from the initializer: b4 to b7 of 1, 2, 3, 4 after
  // report id r give r, 2, 1, 0, 1, 2, 3, 4.
  static DeviceReport CounterReply(std::uint8_t reportId, std::uint8_t b4, std::uint8_t b5,
                                   std::uint8_t b6, std::uint8_t b7) {
    DeviceReport reply{};
    reply[0] = reportId;
    reply[1] = 0x02;
    reply[2] = 1;
    reply[4] = b4;
    reply[5] = b5;
    reply[6] = b6;
    reply[7] = b7;
    return reply;
  }

  // The order of these members matters: the transport is built on the keyboard and the link on the
  // transport. Destruction runs backwards, so the link goes first, while the log still collects.
  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  LogCapture log;
  DeviceLink link{transport, kTimings};
};

}  // namespace quellmark::testing
