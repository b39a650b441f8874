// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace quellmark {

enum class HexLetters { kUpper, kLower };

// |value| as |digits| hexadecimal digits, zero-padded, without a prefix: codes and sums are
// written in capitals, USB ids in small letters as the system lists them.
inline std::string HexText(std::uint32_t value, int digits,
                           HexLetters letters = HexLetters::kUpper) {
  const char* alphabet = letters == HexLetters::kUpper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (auto it = text.rbegin(); it != text.rend() && value != 0; ++it, value >>= 4)
    *it = alphabet[value & 0x0F];
  return text;
}

}  // namespace quellmark
