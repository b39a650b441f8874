// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace quellmark {

// Byte 1 of a command report. A reply carries the code of the command it answers in byte 1.
enum class Command : std::uint8_t {
  kIdentify = 0x01,
  kReadCounter = 0x02,
  kResetCounter = 0x03,
  kClose = 0x0F,
  kReadiness = 0x10,
  kVersions = 0x11,
  kBluetoothFirmware = 0x12,
  kMainboardFirmware = 0x13,
  kLayoutConfig = 0x14,
  kSetDeviceName = 0x15,
};

constexpr std::uint8_t CodeOf(Command command) {
  return static_cast<std::uint8_t>(command);
}

// Reply status byte (byte 2).
inline constexpr std::uint8_t kStatusAccepted = 1;
inline constexpr std::uint8_t kStatusRejected = 2;

}  // namespace quellmark
