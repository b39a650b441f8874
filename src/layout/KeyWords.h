// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "layout/KeySlot.h"

namespace quellmark {

// The key a word names in a layout, or why it names none.
struct KeyLookup {
  std::optional<KeySlot> slot;
  std::string problem;
};

// The key |word| (UTF-8) names in |layout|. Digits are the number printed beside the key in the
// layout dialog (1-111), never a legend. Otherwise the word is first a key's name, ignoring case
// (Space, Menu, 102nd, Up, Down, Left, Right, and "marker"), then a legend as the key shows it:
// matched as the codes text writes it ("!1", "Shift"), then ignoring case, then by any one of
// its lines; "&" stands for the "&&" of a legend. Only keys that can be clicked are named by
// legend; a legend that several keys show is refused with their numbers. A problem names no
// command that lists the keys: the caller knows which one does.
KeyLookup FindKeyByWord(int layout, std::string_view word);

// What messages call a key: its word name where it has one (the marker excepted), otherwise its
// legend as the codes text writes it.
std::string KeyLabel(int layout, KeySlot slot);

// "46 (A)", "74 (Space)", "marker (△)": what a user types for the key, and its label.
std::string DescribeKey(int layout, KeySlot slot);

}  // namespace quellmark
