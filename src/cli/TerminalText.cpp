// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalText.h"

#include <cstdint>

#include "util/HexText.h"

namespace quellmark::cli {
namespace {

// The length of the well-formed UTF-8 sequence at the start of |text|, or 0.
std::size_t SequenceLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  // Bounds for the second byte only, as the lead byte may narrow them: after 0xE0 it must be
  // 0xA0..0xBF. Later bytes always have the full range.
  std::uint8_t low = 0x80;
  std::uint8_t high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong forms
    if (lead == 0xED) high = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
  } else {
    // A continuation byte without a lead, 0xC0 and 0xC1, which could only start overlong forms,
    // and anything above 0xF4.
    return 0;
  }
  // A sequence cut off by the end of the text is malformed; this test also keeps the reads below
  // in range.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::string TerminalText(std::string_view text, Backslashes backslashes) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const auto lead = static_cast<std::uint8_t>(text.front());
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7F) {
        shown += "\\x" + HexText(lead, 2, HexLetters::kLower);
      } else if (lead == '\\' && backslashes == Backslashes::kEscape) {
        shown += "\\\\";
      } else {
        shown.push_back(text.front());
      }
      text.remove_prefix(1);
      continue;
    }
    const std::size_t length = SequenceLength(text);
    if (length == 0) {
      shown += "\\x" + HexText(lead, 2, HexLetters::kLower);
      // Only the one bad byte is consumed, so decoding resumes at the next: 0xFF followed by "A"
      // shows as "\xffA".
      text.remove_prefix(1);
      continue;
    }
    // U+0080..U+009F, the C1 controls: 0xC2 followed by 0x80..0x9F.
    if (lead == 0xC2 && static_cast<std::uint8_t>(text[1]) <= 0x9F) {
      shown += "\\u00" + HexText(static_cast<std::uint8_t>(text[1]), 2, HexLetters::kLower);
    } else {
      shown.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return shown;
}

}  // namespace quellmark::cli
