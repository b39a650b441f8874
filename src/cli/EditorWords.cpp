// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/EditorWords.h"

namespace quellmark::cli {

// Walks the line with one index, taking a word a round. A quote counts only where a word starts:
// ab"c d" gives ab"c and d", while "a"b gives a and b. A blank line gives an empty list, not
// nullopt.
std::optional<std::vector<std::string>> SplitEditorWords(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (true) {
    while (at < line.size() && blank(line[at]))
      ++at;
    if (at == line.size()) return words;
    std::string word;
    if (line[at] == '"') {
      const std::size_t close = line.find('"', at + 1);
      if (close == std::string_view::npos) return std::nullopt;
      word = line.substr(at + 1, close - at - 1);
      at = close + 1;
    } else {
      while (at < line.size() && !blank(line[at]))
        word.push_back(line[at++]);
    }
    words.push_back(std::move(word));
  }
}

}  // namespace quellmark::cli
