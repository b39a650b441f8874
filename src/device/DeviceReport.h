// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quellmark {

// One HID report as the keyboard exchanges it in both directions: byte 0 is the report ID,
// bytes 1..16 the payload.
inline constexpr std::size_t kReportSize = 17;
using DeviceReport = std::array<std::uint8_t, kReportSize>;

// The only report ID the keyboard uses, in both directions.
inline constexpr std::uint8_t kReportId = 0x01;

// The USB identity of the keyboard; an interface must match all three.
inline constexpr std::uint16_t kKeyboardVendorId = 0xBCC4;
inline constexpr std::uint16_t kKeyboardProductId = 0x1050;
inline constexpr std::uint16_t kKeyboardRelease = 0x0100;

}  // namespace quellmark
