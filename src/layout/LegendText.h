// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "layout/KeySlot.h"

namespace quellmark {

// The characters on the key. A legend is a button's text, where "&&" stands for one "&" (a
// single one would mark a mnemonic); printed anywhere else it is one.
std::u16string PrintedLegend(std::u16string_view legend);

// The printed legend on one line of text: line breaks as \n, backslashes as \\.
std::u16string EscapedLegend(std::u16string_view legend);

// The legend on one line where it has two: the first line break goes, unless the legend begins
// with it ("!\n1" gives "!1", "\n²" stays as it is).
std::u16string ShortFormOfLegend(std::u16string_view legend);

// "[short form]," of a slot's legend: one entry of a key's display text.
std::u16string FormatAssignmentEntry(int layout, KeySlot slot);

}  // namespace quellmark
