// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quellmark::cli {

// |text| made safe to print on a terminal, for every text that comes from a file, the keyboard,
// a typed command or the command line. Control characters become "\x1b" (C0, line breaks and
// tabs included, so a name cannot forge a line, and DEL) or "\u009b" (C1): they start the
// escape sequences that retitle or recolour a terminal. Bytes that are not UTF-8 become "\xff".
// A backslash becomes "\\", so that a name holding the four characters "\x1b" never reads as
// an escaped control character; |backslashes| keeps them for a text whose backslashes are
// escaped already. Everything else is kept as it is.
enum class Backslashes { kEscape, kAlreadyEscaped };
std::string TerminalText(std::string_view text, Backslashes backslashes = Backslashes::kEscape);

}  // namespace quellmark::cli
