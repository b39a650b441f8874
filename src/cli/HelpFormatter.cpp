// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/HelpFormatter.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>
#include <string_view>

namespace quellmark::cli {
namespace {

// Option names and their value word take this many columns; the description the rest.
constexpr std::size_t kOptionColumn = 28;
// Subcommand names are short: their summaries get the room.
constexpr std::size_t kCommandColumn = 14;

std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> paragraphs(1);
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!paragraphs.back().empty() && !line.empty()) paragraphs.back() += ' ';
    paragraphs.back() += line;
    if (line.empty() || line.back() == '.') paragraphs.emplace_back();
  }
  if (paragraphs.back().empty()) paragraphs.pop_back();
  return paragraphs;
}

// |name| in a column of |column|, then |description| folded beside it; a name too wide for its
// column puts the description on the next line.
std::string Entry(const std::string& name, const std::string& description, std::size_t column,
                  std::size_t width) {
  std::string out = "  " + name;
  const std::vector<std::string> lines = WrapHelpText(description, width - column);
  if (lines.empty()) return out + "\n";
  if (out.size() + 1 > column) {
    out += "\n";
    out += std::string(column, ' ');
  } else {
    out += std::string(column - out.size(), ' ');
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += std::string(column, ' ');
    out += lines[i] + "\n";
  }
  return out;
}

std::string Block(const std::string& text, std::size_t width) {
  std::string out;
  for (const std::string& line : WrapHelpText(text, width))
    out += line + "\n";
  return out;
}

// "--a, --b": the options another one needs or excludes.
std::string Names(const std::set<CLI::Option*>& options) {
  std::vector<std::string> names;
  names.reserve(options.size());
  for (const CLI::Option* option : options)
    names.push_back(option->get_name());
  std::sort(names.begin(), names.end());
  std::string joined;
  for (const std::string& name : names)
    joined += (joined.empty() ? "" : ", ") + name;
  return joined;
}

}  // namespace

std::vector<std::string> WrapHelpText(const std::string& text, std::size_t width) {
  std::vector<std::string> wrapped;
  for (const std::string& paragraph : Paragraphs(text)) {
    std::istringstream words(paragraph);
    std::string line;
    for (std::string word; words >> word;) {
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        wrapped.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) wrapped.push_back(line);
  }
  return wrapped;
}

std::size_t HelpWidthFrom(const char* setting) {
  // Narrower than this and the option column leaves no room for the descriptions.
  constexpr std::size_t kNarrowest = 40;
  if (setting == nullptr) return kHelpWidth;
  std::size_t width = 0;
  const std::string_view text(setting);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), width);
  if (error != std::errc() || end != text.data() + text.size()) return kHelpWidth;
  return width >= kNarrowest && width <= kHelpWidth ? width : kHelpWidth;
}

HelpFormatter::HelpFormatter(std::size_t width) : width_(width) {
  column_width(kOptionColumn);
}

std::string HelpFormatter::make_option(const CLI::Option* opt, bool is_positional) const {
  return Entry(make_option_name(opt, is_positional) + make_option_opts(opt), make_option_desc(opt),
               kOptionColumn, width_);
}

std::string HelpFormatter::make_option_name(const CLI::Option* opt, bool is_positional) const {
  if (is_positional) return opt->get_name(true, false);
  std::string names;
  for (const std::string& name : opt->get_snames())
    names += (names.empty() ? "-" : ", -") + name;
  for (const std::string& name : opt->get_lnames())
    names += (names.empty() ? "--" : ", --") + name;
  return names;
}

std::string HelpFormatter::make_option_opts(const CLI::Option* opt) const {
  // A positional's name already says what it is; a flag takes no value.
  if (opt->get_positional() || opt->get_type_size() == 0) {
    return opt->get_expected_max() > 1 ? " ..." : "";
  }
  // A check appends its own words ("SECONDS:FLOAT in [0 - 86400]"): the name is before them.
  std::string value = opt->get_type_name();
  value = value.substr(0, value.find(':'));
  std::string out = value.empty() ? "" : " " + value;
  if (opt->get_expected_max() > 1) out += " ...";
  return out;
}

std::string HelpFormatter::make_option_desc(const CLI::Option* opt) const {
  std::string description = opt->get_description();
  // A positional's being required shows in the usage line.
  if (opt->get_required() && !opt->get_positional()) description += "; required";
  if (!opt->get_default_str().empty()) description += " (default: " + opt->get_default_str() + ")";
  if (!opt->get_needs().empty()) description += "; only with " + Names(opt->get_needs());
  if (!opt->get_excludes().empty()) description += "; not with " + Names(opt->get_excludes());
  return description;
}

std::string HelpFormatter::make_subcommand(const CLI::App* sub) const {
  return Entry(sub->get_display_name(true), FirstLine(sub->get_description()), kCommandColumn,
               width_);
}

std::string HelpFormatter::make_description(const CLI::App* app) const {
  return Block(app->get_description(), width_);
}

std::string HelpFormatter::make_footer(const CLI::App* app) const {
  return Block(app->get_footer(), width_);
}

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

}  // namespace quellmark::cli
