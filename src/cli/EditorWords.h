// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "layout/KeySlot.h"
#include "layout/KeyWords.h"

namespace quellmark::cli {

// The words of one line typed to "layout edit": separated by blanks, a word in double quotes
// may hold blanks ("Prt Sc"), and "" is an empty word. Nothing for an unclosed quote.
std::optional<std::vector<std::string>> SplitEditorWords(std::string_view line);

// The key lookups moved to the layout layer, where layout files name keys too; the layout
// commands keep calling them by their short names.
using quellmark::DescribeKey;
using quellmark::FindKeyByWord;
using quellmark::KeyLabel;
using quellmark::KeyLookup;

}  // namespace quellmark::cli
