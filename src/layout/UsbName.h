// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

namespace quellmark {

// The USB device name in the user's ANSI code page, zero-padded, not terminated when all 16
// bytes are used; all zero means that no name is to be sent. The layout dialog fills it and the
// upload hands it to the set-device-name exchange.
using UsbName = std::array<std::uint8_t, 16>;

}  // namespace quellmark
