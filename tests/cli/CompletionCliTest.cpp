// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <sstream>
#include <string>
#include <vector>

#include "CliRunner.h"
#include "CommandTree.h"
#include "cli/Cli.h"

namespace quellmark {
namespace {

using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

using testing::RunCli;

// Splits at whitespace. A run of spaces counts as one separator, and an empty line gives no words.
std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// |text| in single quotes for a POSIX shell.
std::string ShellQuotedForTest(const std::string& text) {
  // A single-quoted string cannot contain a single quote, so each one closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string quoted = "'";
  for (char c : text)
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Sources the bash script and prints, one line each, what it offers after each of |lines|
// (the words typed so far, the word being completed last).
std::vector<std::string> BashOffers(const std::string& script,
                                    const std::vector<std::string>& lines,
                                    const QString& folder = QDir::currentPath()) {
  std::string driver = script + "\n";
  for (const std::string& line : lines) {
    // Sets the variables bash would set when Tab is pressed, then calls the completion function
    // directly. The line is pasted in as shell source, so '' becomes an empty last word. For
    // "quellmarkctl ver" the array has two words and COMP_CWORD is 1, the zero-based index of the
    // last. The offers are joined into one output line, which is printed even when there are none,
    // so output lines match input lines by position.
    driver += "COMP_WORDS=(" + line + "); COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); _quellmarkctl; " +
              "echo \"${COMPREPLY[*]}\"\n";
  }
  QProcess bash;
  // File names are completed relative to this folder, so a test can decide which files are found.
  bash.setWorkingDirectory(folder);
  bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), QString::fromStdString(driver)});
  // EXPECT is used because ASSERT does not compile in a function that returns a value. Callers
  // therefore check the number of offers themselves before they index them.
  EXPECT_TRUE(bash.waitForFinished(30000));
  EXPECT_EQ(bash.exitCode(), 0) << bash.readAllStandardError().toStdString();
  std::vector<std::string> offers;
  std::istringstream out(bash.readAllStandardOutput().toStdString());
  for (std::string offer; std::getline(out, offer);)
    offers.push_back(offer);
  EXPECT_EQ(offers.size(), lines.size());
  return offers;
}

TEST(CompletionCliTest, BashOffersEverySubcommandAndOptionOfEachCommand) {
  std::ostringstream out;
  std::ostringstream err;
  cli::CliContext context{out, err};
  cli::Cli tool(context);
  // The expected words come from the tool's own command tree, so a newly added subcommand or
  // option is checked without changing this test.
  const auto expected = testing::CommandWords(tool.app());
  const testing::CliRun script = RunCli({"completion", "bash"});
  ASSERT_EQ(script.status, 0) << script.err;

  std::vector<std::string> lines;
  lines.reserve(expected.size());
  // The tool itself has the empty path, which leaves two spaces before the empty word; the shell
  // ignores the extra one. Both loops walk the same map in the same order, so offers[i] belongs to
  // the i-th path.
  for (const auto& [path, words] : expected)
    lines.push_back("quellmarkctl " + path + " ''");
  const std::vector<std::string> offers = BashOffers(script.out, lines);
  ASSERT_EQ(offers.size(), lines.size());
  std::size_t i = 0;
  for (const auto& [path, words] : expected) {
    // A superset is enough, because a command may also offer values or files that are not in its
    // tree.
    EXPECT_THAT(Words(offers[i]), IsSupersetOf(words)) << "after '" << path << "'";
    EXPECT_THAT(Words(offers[i]), Not(Contains("completion"))) << "after '" << path << "'";
    ++i;
  }
  EXPECT_GE(expected.size(), 10u);  // the tree walk itself found the nested commands
}

TEST(CompletionCliTest, BashCompletesValuesFilesAndPartialWords) {
  const testing::CliRun script = RunCli({"completion", "bash"});
  ASSERT_EQ(script.status, 0) << script.err;
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  // Only the name matters: it is the one entry in the folder that starts with "seg".
  QFile file(folder.filePath(QStringLiteral("segment1_a.bin")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();

  const std::vector<std::string> offers =
      BashOffers(script.out,
                 {
                     "quellmarkctl firmware flash --processor ''",
                     "quellmarkctl firmware flash seg",
                     "quellmarkctl --verbose layout s",
                     "quellmarkctl layout show --layout ''",
                     "quellmarkctl ver",
                     "quellmarkctl layout build --layout U",
                     "quellmarkctl layout legends G",
                     "quellmarkctl layout upload --layout ''",
                 },
                 folder.path());
  ASSERT_EQ(offers.size(), 8u);
  // The offers follow the order of the lines above. An empty last word brings up every value,
  // while a partial one filters them: "U" leaves the three names that start with it, still in
  // catalogue order.
  EXPECT_EQ(offers[0], "bluetooth mainboard");
  EXPECT_EQ(offers[1], "segment1_a.bin");
  EXPECT_EQ(offers[2], "show");
  // Layout names from the catalogue, not files.
  const std::string layouts =
      "Czech Danish France Germany_V1 Germany_V2 Hebrew Iceland Norway Spanish Swedish "
      "UK_Quellmark UK USA";
  EXPECT_EQ(offers[3], layouts);
  EXPECT_EQ(offers[4], "versions");
  EXPECT_EQ(offers[5], "UK_Quellmark UK USA");
  EXPECT_EQ(offers[6], "Germany_V1 Germany_V2");
  EXPECT_EQ(offers[7], layouts);
}

// Runs the zsh script's function with zsh's completion builtins replaced by ones that collect
// what it offers, and prints that, one line each, after each of |lines| (the words typed so
// far, the word being completed last). Empty when zsh is not installed.
std::vector<std::string> ZshOffers(const std::string& script,
                                   const std::vector<std::string>& lines) {
  // These functions take the place of zsh's builtins and must be defined before the script runs.
  // For "compadd -a name", ${(P)2} expands the array whose name is the second argument; otherwise
  // the first argument is dropped and the rest are kept. _describe gets its array's name as the
  // fourth argument, and %%:* cuts each "name:description" pair at its first colon, so "show:text"
  // is collected as "show".
  std::string driver =
      "compadd() { if [[ $1 == -a ]]; then offered+=(${(P)2}); else shift; offered+=(\"$@\"); "
      "fi }\n"
      "_describe() { local -a pairs; pairs=(${(P)4}); offered+=(${pairs%%:*}) }\n"
      "_files() { offered+=(FILES) }\n"
      "_message() { offered+=(MESSAGE) }\n"
      "offered=()\n"
      "eval " +
      ShellQuotedForTest(script) + " >/dev/null\n";
  for (const std::string& line : lines) {
    // zsh arrays count from 1, so CURRENT is simply the number of words, with no 1 taken off as in
    // bash. Clearing offered keeps one line's results out of the next, and "print -r --" prints
    // offers that start with a dash as plain text.
    driver += "offered=(); words=(" + line +
              "); CURRENT=${#words}; PREFIX=\"${words[CURRENT]}\"; " + "_quellmarkctl; " +
              "print -r -- \"${offered[*]}\"\n";
  }
  QProcess zsh;
  // The -f option keeps the user's own zsh startup files from affecting the result.
  zsh.start(QStringLiteral("zsh"),
            {QStringLiteral("-f"), QStringLiteral("-c"), QString::fromStdString(driver)});
  // An empty result means that zsh could not be started. Callers must test for it before indexing.
  if (!zsh.waitForStarted()) return {};
  EXPECT_TRUE(zsh.waitForFinished(30000));
  EXPECT_EQ(zsh.exitCode(), 0) << zsh.readAllStandardError().toStdString();
  std::vector<std::string> offers;
  std::istringstream out(zsh.readAllStandardOutput().toStdString());
  for (std::string offer; std::getline(out, offer);)
    offers.push_back(offer);
  EXPECT_EQ(offers.size(), lines.size());
  return offers;
}

TEST(CompletionCliTest, ZshOffersLayoutNamesProcessorsAndSubcommands) {
  // The tool writes this script itself, so zsh is needed only for running it below.
  const testing::CliRun script = RunCli({"completion", "zsh"});
  ASSERT_EQ(script.status, 0) << script.err;
  const std::vector<std::string> offers =
      ZshOffers(script.out, {
                                "quellmarkctl layout legends ''",
                                "quellmarkctl layout show --layout ''",
                                "quellmarkctl --verbose layout build --layout ''",
                                "quellmarkctl firmware flash --processor ''",
                                "quellmarkctl firmware ''",
                                "quellmarkctl firmware flash ''",
                            });
  if (offers.empty()) GTEST_SKIP() << "zsh is not installed";
  ASSERT_EQ(offers.size(), 6u);
  const std::string layouts =
      "Czech Danish France Germany_V1 Germany_V2 Hebrew Iceland Norway Spanish Swedish "
      "UK_Quellmark UK USA";
  EXPECT_EQ(offers[0], layouts);
  EXPECT_EQ(offers[1], layouts);
  EXPECT_EQ(offers[2], layouts);
  EXPECT_EQ(offers[3], "bluetooth mainboard");
  EXPECT_EQ(offers[4], "flash auto");
  // FILES is the marker left by the _files replacement: at this point the script asks zsh for file
  // names.
  EXPECT_EQ(offers[5], "FILES");
}

// An option given takes the options it excludes off the offer, in both shells; the others stay.
TEST(CompletionCliTest, NoOptionThatAGivenOneExcludesIsOffered) {
  const testing::CliRun bash = RunCli({"completion", "bash"});
  const testing::CliRun zsh = RunCli({"completion", "zsh"});
  ASSERT_EQ(bash.status, 0) << bash.err;
  struct Case {
    std::string line;
    std::vector<std::string> gone;
    std::vector<std::string> kept;
  };
  // Each line ends in a lone dash, which asks for option names. The cases cover an excluding
  // option before a subcommand, a value given as a separate word and one joined with "=". --record
  // rules out only --replay, and the last case, with no option given, shows that all three are
  // offered otherwise.
  const Case cases[] = {
      {"quellmarkctl --virtual-keyboard count -", {"--device", "--replay"}, {"--json", "--record"}},
      {"quellmarkctl --device /dev/hidraw3 -", {"--virtual-keyboard", "--replay"}, {"--record"}},
      {"quellmarkctl --device=/dev/hidraw3 count -",
       {"--virtual-keyboard", "--replay"},
       {"--json"}},
      {"quellmarkctl --record x.jsonl -", {"--replay"}, {"--device", "--virtual-keyboard"}},
      {"quellmarkctl count -", {}, {"--device", "--replay", "--virtual-keyboard"}},
  };
  std::vector<std::string> lines;
  for (const Case& c : cases)
    lines.push_back(c.line);
  const std::vector<std::string> bashOffers = BashOffers(bash.out, lines);
  ASSERT_EQ(bashOffers.size(), lines.size());
  const std::vector<std::string> zshOffers = ZshOffers(zsh.out, lines);
  // Line i in both shells' results belongs to cases[i], because lines was filled in that order.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::vector<std::string> offered = Words(bashOffers[i]);
    for (const std::string& option : cases[i].gone)
      EXPECT_THAT(offered, Not(Contains(option))) << "bash: " << lines[i];
    for (const std::string& option : cases[i].kept)
      EXPECT_THAT(offered, Contains(option)) << "bash: " << lines[i];
    if (zshOffers.empty()) continue;  // zsh is not installed
    const std::vector<std::string> zshOffered = Words(zshOffers[i]);
    for (const std::string& option : cases[i].gone)
      EXPECT_THAT(zshOffered, Not(Contains(option))) << "zsh: " << lines[i];
    for (const std::string& option : cases[i].kept)
      EXPECT_THAT(zshOffered, Contains(option)) << "zsh: " << lines[i];
  }
}

// Looks only at the script's text, so it also runs where zsh is not installed.
TEST(CompletionCliTest, ZshNamesEverySubcommandAndTheShellIsChecked) {
  std::ostringstream out;
  std::ostringstream err;
  cli::CliContext context{out, err};
  cli::Cli tool(context);
  const testing::CliRun script = RunCli({"completion", "zsh"});
  ASSERT_EQ(script.status, 0) << script.err;
  // zsh's completion system reads the #compdef tag from the first line of a file, so nothing may
  // come before it.
  EXPECT_THAT(script.out, ::testing::StartsWith("#compdef quellmarkctl\n"));
  for (const auto& [path, words] : testing::CommandWords(tool.app())) {
    for (const std::string& word : words) {
      // Affects only the failure message; options and subcommands are searched for in the same
      // way, as a quoted name followed by a colon.
      const bool subcommand = word.front() != '-';
      EXPECT_THAT(script.out, ::testing::HasSubstr("'" + word + ":"))
          << (subcommand ? "subcommand " : "option ") << word << " after '" << path << "'";
    }
  }

  // After "layout legends" the layout names, each once in its own quotes.
  EXPECT_THAT(script.out, ::testing::HasSubstr("values=('Czech' 'Danish' 'France'"));
  EXPECT_THAT(script.out, ::testing::HasSubstr("compadd -- Czech Danish France"));

  // An unsupported shell must be reported as a usage error. The completion command works when
  // called, yet the help text does not mention it.
  EXPECT_EQ(RunCli({"completion", "fish"}).status, cli::kExitUsage);
  EXPECT_THAT(RunCli({"--help"}).out, Not(::testing::HasSubstr("completion")));
}

}  // namespace
}  // namespace quellmark
