// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace quellmark::cli {

class Cli;

// What a shell may offer after one command path, read from the same CLI11 tree that --help
// prints, so that completion cannot drift from the options.
struct CompletionOption {
  std::vector<std::string> names;   // "-q", "--quiet"
  bool takesValue = false;          // the next word is its value
  bool takesFile = false;           // that value is a file or folder name
  std::vector<std::string> values;  // the choices, when its value has a fixed set
  std::string description;
  std::vector<std::string> excludes;  // the names of the options it may not be given with
};

struct CompletionCommand {
  std::string name;
  std::string description;
};

struct CompletionLevel {
  std::vector<std::string> path;  // the subcommand words after the program's name
  std::vector<CompletionCommand> subcommands;
  std::vector<CompletionOption> options;      // its own and those that fall through from above
  bool takesPositional = false;               // a file or folder argument
  std::vector<std::string> positionalValues;  // in place of files, when it takes one of these
};

// The type name of an option or positional that takes the name of a built-in layout: the shell
// offers the catalogue's names.
inline constexpr const char* kLayoutTypeName = "LAYOUT";

// Every command path of |app|, the program itself first; hidden subcommands are left out.
std::vector<CompletionLevel> CompletionLevels(const CLI::App& app);

// The completion scripts for |program| over |levels|.
std::string BashCompletion(const std::string& program, const std::vector<CompletionLevel>& levels);
std::string ZshCompletion(const std::string& program, const std::vector<CompletionLevel>& levels);

// The hidden "completion bash|zsh" subcommand that prints them; added after every other one.
void AddCompletionCommand(Cli& cli);

}  // namespace quellmark::cli
