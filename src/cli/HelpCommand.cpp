// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl help [COMMAND...]: the help of a command, as "COMMAND --help" prints it.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/Cli.h"
#include "cli/CommandGroups.h"
#include "cli/TerminalText.h"

namespace quellmark::cli {
namespace {

int PrintCommandHelp(Cli& cli, const std::vector<std::string>& words) {
  const CLI::App* command = &cli.app();
  std::string prefix;
  for (const std::string& word : words) {
    const std::vector<const CLI::App*> found =
        command->get_subcommands([&word](const CLI::App* sub) { return sub->get_name() == word; });
    if (found.empty()) {
      std::string named = "quellmarkctl";
      for (const std::string& each : words)
        named += " " + each;
      cli.PrintError("help: no command '" + named + "'");
      cli.context().err << "Run 'quellmarkctl --help' for the commands and options.\n";
      return kExitUsage;
    }
    prefix += (prefix.empty() ? "" : " ") + command->get_name();
    command = found.front();
  }
  cli.context().out << (command == &cli.app()
                            ? command->get_formatter()->make_help(command, command->get_name(),
                                                                  CLI::AppFormatMode::Normal)
                            : command->help(prefix));
  return kExitOk;
}

}  // namespace

void AddHelpCommand(Cli& cli) {
  CLI::App* help = cli.app().add_subcommand(
      "help",
      "print the help of COMMAND (a group and its subcommand: 'help layout build'), as "
      "'quellmarkctl COMMAND --help' does; without one, the program's help");
  // The words are command names, not the commands themselves: not handed up to the program's
  // own subcommands as the other commands' words are.
  help->fallthrough(false);
  auto words = std::make_shared<std::vector<std::string>>();
  help->add_option("COMMAND", *words, "the command, and the subcommand of a group")
      ->type_name("COMMAND");
  cli.SetAction(*help, [&cli, words] { return PrintCommandHelp(cli, *words); });
}

}  // namespace quellmark::cli
