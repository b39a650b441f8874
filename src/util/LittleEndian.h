// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quellmark {

// The one byte order of every format the keyboard speaks: reports, images and layout files.

template <std::size_t kWidth>
constexpr std::uint32_t GetLittleEndian(std::span<const std::uint8_t, kWidth> bytes) {
  // Every byte is widened to 32 bits before its shift, so {0x34, 0x12} gives 0x34 | 0x1200 =
  // 0x1234. A kWidth above 4 would shift past the end of the result.
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kWidth; ++i)
    value |= std::uint32_t{bytes[i]} << (8 * i);
  return value;
}

// Stores the lowest kWidth bytes, lowest first, and drops the rest: 0x1234 in two bytes becomes
// 0x34, 0x12.
template <std::size_t kWidth>
constexpr void PutLittleEndian(std::span<std::uint8_t, kWidth> bytes, std::uint32_t value) {
  for (std::size_t i = 0; i < kWidth; ++i)
    bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

constexpr std::uint16_t GetLittleEndian16(std::span<const std::uint8_t, 2> bytes) {
  // The cast loses nothing, since two bytes never exceed 0xFFFF.
  return static_cast<std::uint16_t>(GetLittleEndian(bytes));
}
constexpr std::uint32_t GetLittleEndian32(std::span<const std::uint8_t, 4> bytes) {
  return GetLittleEndian(bytes);
}
constexpr void PutLittleEndian16(std::span<std::uint8_t, 2> bytes, std::uint16_t value) {
  PutLittleEndian(bytes, value);
}
constexpr void PutLittleEndian32(std::span<std::uint8_t, 4> bytes, std::uint32_t value) {
  PutLittleEndian(bytes, value);
}

}  // namespace quellmark
