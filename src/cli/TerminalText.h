// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quellmark::cli {

// |text| made safe to print on a terminal: control characters (C0, DEL and the C1 range, which
// start escape sequences that retitle or recolour the terminal) become "\x1b" or "\u009b", and
// bytes that are not UTF-8 become "\xff"; everything else, line breaks included, is escaped too
// if it is a control character, so a name or a path cannot forge a line. For every text that
// comes from a file, the keyboard, the typed commands or the command line.
std::string TerminalText(std::string_view text);

}  // namespace quellmark::cli
