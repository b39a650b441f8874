// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>

#include "device/DeviceReport.h"
#include "device/ReportField.h"

namespace quellmark {

// What the keyboard's replies carry, built and read in one place for the program and for
// whatever stands in for the keyboard.

// Every reply: ID, the code of the command it answers (its type), status, a zero, then what
// its type carries.
struct ReplyLayout {
  static constexpr ReportField kType{1, 1};
  static constexpr ReportField kStatus{2, 1};
  static constexpr ReportField kData{4, kReportSize - 4};
};

constexpr std::uint8_t ReplyTypeOf(const DeviceReport& reply) {
  return ByteOf(reply, ReplyLayout::kType);
}
constexpr std::uint8_t ReplyStatusOf(const DeviceReport& reply) {
  return ByteOf(reply, ReplyLayout::kStatus);
}
// A reply of |type| with |status| and nothing else.
DeviceReport BuildReply(std::uint8_t type, std::uint8_t status);

// Builders below answer with status 1.

// Counter reply (type 0x02): the click count, signed 32-bit little-endian.
struct CounterReplyLayout {
  static constexpr ReportField kCount{ReplyLayout::kData.offset, 4};
};
DeviceReport BuildCounterReply(std::int32_t count);
// True for a counter reply, whatever command it answers; its count is taken even when it came
// with another report ID, which fails the exchange all the same.
bool IsCounterReply(const DeviceReport& reply);
std::int32_t ParseCounterReply(const DeviceReport& reply);

// Readiness reply (type 0x10): non-zero once the keyboard takes version and update exchanges.
struct ReadinessReplyLayout {
  static constexpr ReportField kReady{ReplyLayout::kData.offset, 1};
};
DeviceReport BuildReadinessReply(bool ready);
bool ParseReadinessReply(const DeviceReport& reply);

// The 16 version bytes, B0..B7 (Bluetooth) then M0..M7 (mainboard), as two version replies
// (type 0x11): bytes 0..12 fill the first reply's data, 13..15 start the second's.
using VersionBytes = std::array<std::uint8_t, 16>;
struct VersionReplyLayout {
  static constexpr ReportField kFirstPart = ReplyLayout::kData;  // 13 bytes
  static constexpr ReportField kSecondPart{ReplyLayout::kData.offset,
                                           std::tuple_size_v<VersionBytes> - kFirstPart.size};
};
std::array<DeviceReport, 2> BuildVersionReplies(const VersionBytes& versions);
VersionBytes ParseVersionReplies(const DeviceReport& first, const DeviceReport& second);

}  // namespace quellmark
