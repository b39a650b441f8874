// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

namespace quellmark::cli {

// The widest line any --help prints.
inline constexpr std::size_t kHelpWidth = 80;

// A command's or option's summary: the first line of its description, as the command list and
// the shell completions show it.
std::string FirstLine(const std::string& text);

// The width --help folds to: |setting| (QUELLMARK_HELP_WIDTH) when it is a number from 40 to
// kHelpWidth, else kHelpWidth. The manual pages are made narrower, because man indents them.
std::size_t HelpWidthFrom(const char* setting);

// |text| folded into lines of at most |width| columns (a longer word stays whole). A line that
// ends a sentence ends a paragraph; the other line breaks are the author's and are refolded.
std::vector<std::string> WrapHelpText(const std::string& text, std::size_t width);

// --help in words a keyboard owner reads: no CLI11 markers (type names, defaults, "REQUIRED",
// "Needs:", "Excludes:"; the descriptions say these, a default is named after them), every line
// within its width, and a command list that shows the first line of each subcommand's description.
class HelpFormatter : public CLI::Formatter {
 public:
  explicit HelpFormatter(std::size_t width = kHelpWidth);

  std::string make_option(const CLI::Option* opt, bool is_positional) const override;
  // "-h, --help", as manual pages and other tools write an option's names.
  std::string make_option_name(const CLI::Option* opt, bool is_positional) const override;
  std::string make_option_opts(const CLI::Option* opt) const override;
  std::string make_option_desc(const CLI::Option* opt) const override;
  std::string make_subcommand(const CLI::App* sub) const override;
  std::string make_description(const CLI::App* app) const override;
  std::string make_footer(const CLI::App* app) const override;

 private:
  std::size_t width_;
};

}  // namespace quellmark::cli
