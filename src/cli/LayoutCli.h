#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/CliCommon.h"

// Pieces shared by the layout subcommands of quellmarkctl.
namespace quellmark::cli {

int RunLayoutBuild(const std::vector<std::string>& args, CliContext& context);
int RunLayoutShow(const std::vector<std::string>& args, CliContext& context);

std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// A legend on one line: line breaks as \n, backslashes as \\.
std::string EscapeLegend(std::u16string_view legend);
std::string Hex2(std::uint8_t value);

// A slot number 0-111 written in decimal, nothing else.
std::optional<int> ParseSlot(std::string_view text);

// The index of the layout named |name|; otherwise says so, lists the names and returns nothing.
std::optional<int> FindLayoutOrExplain(const std::string& name, CliContext& context);

// Splits "--option=value" into option and value; for other words the value is empty.
struct OptionWord {
  std::string option;
  std::optional<std::string> inlineValue;
};
OptionWord SplitOptionWord(const std::string& word);

}  // namespace quellmark::cli
