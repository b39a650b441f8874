// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "CommandTree.h"
#include "cli/Cli.h"
#include "cli/HelpFormatter.h"

namespace quellmark {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using testing::RunCli;

std::vector<std::string> HelpWords(const std::string& path) {
  std::istringstream in(path);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  words.push_back("--help");
  return words;
}

// Every command's --help fits a terminal of 80 columns and says in words what CLI11 would
// mark with its own labels and type names.
TEST(HelpTextTest, EveryCommandsHelpFitsEightyColumnsWithoutLibraryMarkers) {
  std::ostringstream out;
  std::ostringstream err;
  cli::CliContext context{out, err};
  cli::Cli tool(context);
  const auto commands = testing::CommandWords(tool.app());
  ASSERT_GE(commands.size(), 10u);
  for (const auto& [path, words] : commands) {
    const testing::CliRun help = RunCli(HelpWords(path));
    ASSERT_EQ(help.status, 0) << path << ": " << help.err;
    EXPECT_THAT(help.out, HasSubstr("Usage: quellmarkctl")) << path;
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(line.size(), 80u) << "'" << path << "': " << line;
    for (const char* marker : {"Needs:", "Excludes:", "REQUIRED", "TEXT:", ":FLOAT", ":INT", ":DIR",
                               ":FILE", " in [", "=10", "[Exactly", "[At least"})
      EXPECT_THAT(help.out, Not(HasSubstr(marker))) << "'" << path << "'";
  }
}

// The manual pages are made from help folded narrower; anything but a sensible width is ignored.
TEST(HelpTextTest, TheHelpWidthSettingTakesOnlyASensibleNumber) {
  const std::pair<const char*, std::size_t> cases[] = {
      {nullptr, 80}, {"72", 72}, {"40", 40},  {"80", 80}, {"39", 80},
      {"81", 80},    {"", 80},   {"72x", 80}, {"-5", 80}, {"abc", 80},
  };
  for (const auto& [setting, width] : cases)
    EXPECT_EQ(cli::HelpWidthFrom(setting), width) << (setting ? setting : "(unset)");
}

TEST(HelpTextTest, CommandListsShowOneLineEachAndDiagnosisApart) {
  const testing::CliRun top = RunCli({"--help"});
  ASSERT_EQ(top.status, 0);
  const std::string::size_type diagnosis = top.out.find("\nDiagnosis:\n");
  ASSERT_NE(diagnosis, std::string::npos) << top.out;
  const std::string users = top.out.substr(0, diagnosis);
  const std::string apart = top.out.substr(diagnosis);
  for (const char* command : {"identify", "close", "demo"}) {
    EXPECT_THAT(apart, HasSubstr("\n  " + std::string(command) + " "));
    EXPECT_THAT(users, Not(HasSubstr("\n  " + std::string(command) + " ")));
  }
  for (const char* command : {"list", "count", "reset", "versions", "firmware", "layout"})
    EXPECT_THAT(users, HasSubstr("\n  " + std::string(command) + " "));
  // What the Options say about the replay options is in words.
  EXPECT_THAT(top.out, HasSubstr("only with --replay"));
  EXPECT_THAT(top.out, HasSubstr("not with --replay"));

  // The group lists each command by its first line; the command's own help has the rest.
  const testing::CliRun firmware = RunCli({"firmware", "--help"});
  EXPECT_THAT(firmware.out, HasSubstr("  flash       Sends the firmware segment FILE"));
  EXPECT_THAT(firmware.out, Not(HasSubstr("segment1")));
  EXPECT_THAT(firmware.out, Not(HasSubstr("Ctrl+C")));
  const testing::CliRun flash = RunCli({"firmware", "flash", "--help"});
  EXPECT_THAT(flash.out, HasSubstr("\"segment1\""));
  EXPECT_THAT(flash.out, HasSubstr("Ctrl+C"));

  // Defaults, ranges and required options are said in the descriptions.
  EXPECT_THAT(RunCli({"versions", "--help"}).out, HasSubstr("0 to 86400 (default: 10)"));
  EXPECT_THAT(RunCli({"layout", "build", "--help"}).out, HasSubstr("where to write; required"));
}

// "help COMMAND" is "COMMAND --help" for every command, and "help" alone the program's help.
TEST(HelpTextTest, HelpCommandPrintsWhatHelpOptionPrints) {
  std::ostringstream out;
  std::ostringstream err;
  cli::CliContext context{out, err};
  cli::Cli tool(context);
  const auto commands = testing::CommandWords(tool.app());
  for (const auto& [path, words] : commands) {
    std::vector<std::string> asked = HelpWords(path);
    asked.pop_back();
    asked.insert(asked.begin(), "help");
    const testing::CliRun help = RunCli(asked);
    EXPECT_EQ(help.status, 0) << path << ": " << help.err;
    EXPECT_EQ(help.out, RunCli(HelpWords(path)).out) << "'" << path << "'";
  }
  const testing::CliRun unknown = RunCli({"help", "layout", "bogus"});
  EXPECT_EQ(unknown.status, cli::kExitUsage);
  EXPECT_EQ(unknown.out, "");
  EXPECT_EQ(unknown.err,
            "quellmarkctl: help: no command 'quellmarkctl layout bogus'\n"
            "Run 'quellmarkctl --help' for the commands and options.\n");
}

// A usage error points at the help of the command whose line was wrong.
TEST(HelpTextTest, UsageErrorsPointAtTheFailingCommandsHelp) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"count", "--bogus"}, "Run 'quellmarkctl count --help' for the options.\n"},
      {{"layout", "show", "a.bin", "--bogus"},
       "Run 'quellmarkctl layout show --help' for the options.\n"},
      {{"firmware", "flash"}, "Run 'quellmarkctl firmware flash --help' for the options.\n"},
      {{"layout", "bogus"}, "Run 'quellmarkctl layout --help' for the options.\n"},
      {{"--bogus"}, "Run 'quellmarkctl --help' for the commands and options.\n"},
      {{"bogus"}, "Run 'quellmarkctl --help' for the commands and options.\n"},
  };
  for (const auto& [args, pointer] : cases) {
    const testing::CliRun run = RunCli(args);
    EXPECT_EQ(run.status, cli::kExitUsage) << args.front();
    EXPECT_THAT(run.err, ::testing::EndsWith(pointer)) << run.err;
  }
}

// Option names as manual pages write them.
TEST(HelpTextTest, ShortAndLongNamesAreSeparatedByACommaAndASpace) {
  const testing::CliRun flash = RunCli({"firmware", "flash", "--help"});
  EXPECT_THAT(flash.out, HasSubstr("\n  -h, --help "));
  EXPECT_THAT(flash.out, HasSubstr("\n  -y, --yes "));
  EXPECT_THAT(flash.out, Not(HasSubstr(",--")));
}

}  // namespace
}  // namespace quellmark
