// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace quellmark {

// What the keyboard learns about one key: where it lies on which key field and what it sends.
// Stored as 10 bytes, multi-byte values little-endian.
struct KeyRecord {
  std::uint8_t panel = 0;  // bits 0-6 the key field, bit 7 the remapped bit
  std::uint8_t code = 0;   // usage under the selected layout; vendor functions as usage - 0xB0
  std::uint16_t left = 0;  // edges in the keyboard's own units, per key field
  std::uint16_t top = 0;
  std::uint16_t right = 0;
  std::uint16_t bottom = 0;

  friend bool operator==(const KeyRecord&, const KeyRecord&) = default;
};

inline constexpr std::size_t kKeyRecordSize = 10;
using KeyRecordBytes = std::array<std::uint8_t, kKeyRecordSize>;

inline constexpr std::uint8_t kMainKeyField = 1;       // slots 0-77
inline constexpr std::uint8_t kRightHandKeyField = 2;  // slots 78-111
inline constexpr std::uint8_t kRemappedBit = 0x80;     // the key has codes in this configuration
inline constexpr std::uint8_t kKeyFieldMask = 0x7F;

// The code byte of a record for a usage: the keyboard numbers its own functions 0x01-0x0E.
constexpr std::uint8_t CodeOfUsage(std::uint8_t usage) {
  if (usage >= 0xB1 && usage <= 0xBE) return static_cast<std::uint8_t>(usage - 0xB0);
  return usage;
}

KeyRecordBytes EncodeKeyRecord(const KeyRecord& record);
KeyRecord DecodeKeyRecord(std::span<const std::uint8_t, kKeyRecordSize> bytes);

}  // namespace quellmark
