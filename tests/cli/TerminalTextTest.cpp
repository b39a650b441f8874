// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalText.h"

#include <gtest/gtest.h>

#include <string>

namespace quellmark {
namespace {

TEST(TerminalTextTest, ControlCharactersAndBrokenUtf8AreEscapedAndTheRestKept) {
  struct Case {
    std::string text;
    std::string shown;
  };
  const Case cases[] = {
      {"Quellmark 2", "Quellmark 2"},
      {"Grüße, € and 𝄞", "Grüße, € and 𝄞"},
      {"\x1b]0;x\x07", "\\x1b]0;x\\x07"},  // retitles the terminal
      {"\x1b[31mred", "\\x1b[31mred"},     // recolours it
      {"a\nb\tc\rd\x7f", "a\\x0ab\\x09c\\x0dd\\x7f"},
      {std::string("nul\0x", 5), "nul\\x00x"},
      {"\xc2\x9b"
       "31m",
       "\\u009b31m"},                    // C1 CSI as UTF-8
      {"\xc2\xa0nbsp", "\xc2\xa0nbsp"},  // U+00A0 is no control
      {"\x9b"
       "31m\xff",
       "\\x9b31m\\xff"},                             // raw bytes of a damaged name
      {"\xe2\x82", "\\xe2\\x82"},                    // cut short
      {"\xc0\xaf", "\\xc0\\xaf"},                    // overlong
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
      {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // beyond U+10FFFF
      // A name that spells an escape is told from the control character it spells.
      {"a\\x1bb", "a\\\\x1bb"},
      {"a\x1b"
       "b",
       "a\\x1bb"},
      {"\\", "\\\\"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cli::TerminalText(c.text), c.shown) << c.shown;
  // A text escaped already keeps its backslashes, and its controls are still escaped.
  EXPECT_EQ(cli::TerminalText("a\\\\b\x1b", cli::Backslashes::kAlreadyEscaped), "a\\\\b\\x1b");
}

}  // namespace
}  // namespace quellmark
