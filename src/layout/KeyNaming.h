// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "layout/KeySlot.h"

namespace quellmark {

// A user names a key by the number printed beside it in the layout dialog (Esc 1, Caps Lock 45,
// A 46); slots stay inside the file format. The marker, which has no printed number, is named
// by kMarkerWord.
inline constexpr std::string_view kMarkerWord = "marker";
inline constexpr int kFirstPrintedNumber = 1;
inline constexpr int kLastPrintedNumber = 111;

// The key printed |number| sits on, for 1-111.
std::optional<KeySlot> SlotOfPrintedNumber(int number);

// The English name of a key whose legend can give nothing a user could type or hear: an empty
// legend (the space bar, the menu key, the key left of Z on a US keyboard) or symbols only (the
// arrows, the marker). Nothing for the other keys, which their legends name. Marked for
// translation in the context "KeyNames".
std::optional<std::string_view> KeyWordName(KeySlot slot);

// The key whose English word name is |word|, ignoring case ("space", "UP"; "marker" too).
std::optional<KeySlot> SlotOfWordName(std::u16string_view word);

// What a user types for |slot|: its printed number in decimal, or kMarkerWord for the marker.
std::string KeyNumberText(KeySlot slot);

}  // namespace quellmark
