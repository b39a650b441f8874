// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/KeySlot.h"

namespace quellmark::cli {

// The words of one line typed to "layout edit": separated by blanks, a word in double quotes
// may hold blanks ("Prt Sc"), and "" is an empty word. Nothing for an unclosed quote.
std::optional<std::vector<std::string>> SplitEditorWords(std::string_view line);

// The key a word names in a layout, or why it names none.
struct KeyLookup {
  std::optional<KeySlot> slot;
  std::string problem;
};

// The key |word| names in |layout|: a slot number 0-111, or a legend as the key shows it. The
// legend is matched as the codes text writes it ("!1", "Shift"), then ignoring case, then by any
// one of its lines; "&" stands for the "&&" of a legend. Only keys that can be clicked are named
// by legend; a legend that several keys show is refused with their numbers.
KeyLookup FindKeyByWord(int layout, std::string_view word);

// "42 (A)": a key's slot and its legend as the codes text writes it, for messages.
std::string DescribeKey(int layout, KeySlot slot);

}  // namespace quellmark::cli
