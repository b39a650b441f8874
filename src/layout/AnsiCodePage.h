// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quellmark {

inline constexpr int kFallbackAnsiCodePage = 1252;
inline constexpr std::uint8_t kAnsiDefaultCharacter = '?';

// The Windows ANSI code page that goes with a POSIX locale name such as "cs_CZ.UTF-8" or
// "sr_RS@latin": 1250 for Central European languages, 1255 for Hebrew, 932 for Japanese, ...
// 1252 for Western languages and whatever is unknown ("C", "POSIX", empty).
int AnsiCodePageOfLocale(std::string_view localeName);

// The code page of the user's locale: the first of LC_ALL, LC_CTYPE and LANG that is set.
int UserAnsiCodePage();

struct AnsiText {
  std::vector<std::uint8_t> bytes;
  std::size_t unitsEncoded = 0;  // UTF-16 code units of the text that |bytes| hold
  bool substituted = false;      // some character became the default character
  bool converted = true;         // false when the code page is not available at all
};

// Encodes |text| character by character while whole characters fit in |maxBytes|; a character
// the code page lacks, or a lone surrogate, becomes the default character '?'.
AnsiText EncodeAnsi(std::u16string_view text, int codePage, std::size_t maxBytes);

// Decodes code-page bytes; a byte that starts no valid character becomes U+FFFD.
std::u16string DecodeAnsi(std::span<const std::uint8_t> bytes, int codePage);

}  // namespace quellmark
