// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace quellmark {

// One key position, 0-111. Slots follow the usage table, not the visual order of the keys.
using KeySlot = int;

inline constexpr int kSlotCount = 112;
inline constexpr KeySlot kMarkerSlot = 111;  // code 0xFF, legend "△": releases held modifiers
inline constexpr std::uint8_t kMarkerUsage = 0xFF;

constexpr bool IsValidSlot(int slot) {
  return slot >= 0 && slot < kSlotCount;
}

enum class SlotKind {
  kOrdinary,
  kModifier,        // 0xE0-0xE7, the HID modifier range
  kVendorFunction,  // 0xB1-0xBE, the keyboard's own keys (connection modes, touch pad, Fn)
  kMarker,          // 0xFF
};

// The kind follows from the usage alone.
constexpr SlotKind KindOfUsage(std::uint8_t usage) {
  if (usage >= 0xE0 && usage <= 0xE7) return SlotKind::kModifier;
  if (usage >= 0xB1 && usage <= 0xBE) return SlotKind::kVendorFunction;
  if (usage == kMarkerUsage) return SlotKind::kMarker;
  return SlotKind::kOrdinary;
}

}  // namespace quellmark
