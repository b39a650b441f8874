// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <CLI/CLI.hpp>
#include <map>
#include <string>
#include <vector>

namespace quellmark::testing {

// Every command path of the tool as its CLI11 tree holds it ("" for the tool, "layout show"),
// each with the words that may follow it: its visible subcommands and its own option names.
inline std::map<std::string, std::vector<std::string>> CommandWords(const CLI::App& command,
                                                                    const std::string& path = "") {
  std::map<std::string, std::vector<std::string>> found;
  std::vector<std::string>& words = found[path];
  for (const CLI::Option* option : command.get_options()) {
    for (const std::string& name : option->get_lnames())
      words.push_back("--" + name);
    for (const std::string& name : option->get_snames())
      words.push_back("-" + name);
  }
  for (const CLI::App* sub : command.get_subcommands(
           [](const CLI::App* candidate) { return !candidate->get_group().empty(); })) {
    words.push_back(sub->get_name());
    found.merge(CommandWords(*sub, path.empty() ? sub->get_name() : path + " " + sub->get_name()));
  }
  return found;
}

}  // namespace quellmark::testing
