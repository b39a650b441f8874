// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "device/DeviceReport.h"

namespace quellmark {

// What the keyboard's replies carry beyond the status byte, built and read in one place for
// the program and for whatever stands in for the keyboard. Builders answer with status 1.

// Counter reply (type 0x02): the click count in bytes 4..7, signed 32-bit little-endian.
DeviceReport BuildCounterReply(std::int32_t count);
// True for a counter reply, whatever command it answers; its count is taken even when it came
// with another report ID, which fails the exchange all the same.
bool IsCounterReply(const DeviceReport& reply);
std::int32_t ParseCounterReply(const DeviceReport& reply);

// Readiness reply (type 0x10): byte 4 is non-zero once the keyboard takes version and update
// exchanges.
DeviceReport BuildReadinessReply(bool ready);
bool ParseReadinessReply(const DeviceReport& reply);

// The 16 version bytes, B0..B7 (Bluetooth) then M0..M7 (mainboard), as two version replies
// (type 0x11): bytes 0..12 in bytes 4..16 of the first, 13..15 in bytes 4..6 of the second.
using VersionBytes = std::array<std::uint8_t, 16>;
std::array<DeviceReport, 2> BuildVersionReplies(const VersionBytes& versions);
VersionBytes ParseVersionReplies(const DeviceReport& first, const DeviceReport& second);

}  // namespace quellmark
