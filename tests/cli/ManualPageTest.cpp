// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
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

}  // namespace
}  // namespace quellmark
