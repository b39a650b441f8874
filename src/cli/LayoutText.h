#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quellmark::cli {

class Cli;

// Text conversions and lookups the layout subcommands share.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// A legend on one line: line breaks as \n, backslashes as \\.
std::string EscapeLegend(std::u16string_view legend);

// A slot number 0-111 written in decimal, nothing else.
std::optional<int> ParseSlot(std::string_view text);

// The index of the layout named |name|; otherwise says so, lists the names and returns nothing.
std::optional<int> FindLayoutOrExplain(const std::string& name, Cli& cli);

}  // namespace quellmark::cli
