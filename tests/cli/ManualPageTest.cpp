// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "CommandTree.h"
#include "cli/Cli.h"

namespace quellmark {
namespace {

std::string RoffEscaped(std::string text) {
  std::string escaped;
  for (char c : text)
    escaped += c == '-' ? std::string("\\-") : std::string(1, c);
  return escaped;
}

// The build gathers every command's --help into the manual page's commands section by reading
// the help texts; a command or option it failed to find is missing from the manual.
TEST(ManualPageTest, TheCommandsSectionHasEveryCommandAndOption) {
  std::ifstream file(QUELLMARKCTL_COMMANDS_SECTION);
  ASSERT_TRUE(file) << QUELLMARKCTL_COMMANDS_SECTION;
  std::stringstream text;
  text << file.rdbuf();
  const std::string section = text.str();

  std::ostringstream out;
  std::ostringstream err;
  cli::CliContext context{out, err};
  cli::Cli tool(context);
  for (const auto& [path, words] : testing::CommandWords(tool.app())) {
    if (path.empty()) continue;  // the tool's own options are help2man's OPTIONS section
    const std::string::size_type at = section.find(".SS \"quellmarkctl " + path + "\"\n");
    ASSERT_NE(at, std::string::npos) << "no subsection for " << path;
    const std::string::size_type end = section.find(".SS ", at + 1);
    const std::string subsection = section.substr(at, end - at);
    for (const std::string& word : words)
      EXPECT_NE(subsection.find(RoffEscaped(word)), std::string::npos) << word << " of " << path;
  }
}

// What |page| shows on a terminal of 80 columns, as man would set it.
std::string RenderedPage(const std::string& page) {
  const std::string command = "zcat '" + page + "' | groff -man -Tutf8 -rLL=80n -P-cbou 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  if (!pipe) return text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
    text.append(buffer, n);
  return text;
}

std::size_t Columns(const std::string& line) {
  std::size_t columns = 0;
  for (unsigned char c : line)
    columns += (c & 0xC0) != 0x80 ? 1 : 0;  // UTF-8: count the first byte of each character
  return columns;
}

// A page whose lines run past 80 columns breaks in the middle of its words on a terminal.
TEST(ManualPageTest, EveryPageFitsEightyColumns) {
  int pages = 0;
  for (const char* name : {"quellmarkctl.1.gz", "quellmark.1.gz"}) {
    const std::string page = std::string(QUELLMARK_DOCS_DIR) + "/" + name;
    if (!std::filesystem::exists(page)) continue;  // the window's page is made only with it
    ++pages;
    const std::string text = RenderedPage(page);
    ASSERT_NE(text.find("SYNOPSIS"), std::string::npos) << page << ":\n" << text;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(Columns(line), 80U) << name << ": " << line;
  }
  EXPECT_GE(pages, 1);
}

// A group's summary beside its name in the command list must not read as one of its commands
// ("layout list, build..." reads as "layout list"); the options are written "-h, --help".
TEST(ManualPageTest, CommandListAndOptionsReadAsTheyMean) {
  const std::string text = RenderedPage(std::string(QUELLMARK_DOCS_DIR) + "/quellmarkctl.1.gz");
  // The program's own command list: from its first heading to the next.
  const std::string::size_type from = text.find("Subcommands:");
  const std::string::size_type to = text.find("Diagnosis:", from);
  ASSERT_NE(to, std::string::npos) << text;
  std::istringstream lines(text.substr(from, to - from));
  bool listed = false;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string first;
    std::string second;
    words >> first >> second;
    for (const char* group : {"layout", "firmware"}) {
      if (first != group) continue;
      listed = true;
      for (const char* command : {"list", "list,", "build", "build,", "show", "flash", "auto"})
        EXPECT_NE(second, command) << line;
    }
  }
  EXPECT_TRUE(listed);
  EXPECT_NE(text.find("-h, --help"), std::string::npos);
  EXPECT_EQ(text.find("-h,--help"), std::string::npos);
}

}  // namespace
}  // namespace quellmark
