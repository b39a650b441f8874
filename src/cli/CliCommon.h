#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace quellmark::cli {

// Exit statuses of quellmarkctl.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // keyboard missing, an exchange failed, a bad file
inline constexpr int kExitUsage = 2;    // the command line itself is wrong

struct CliContext {
  std::ostream& out;
  std::ostream& err;
  bool virtualKeyboard = false;  // --virtual-keyboard: talk to the built-in stand-in
};

// True for "-h" and "--help".
bool IsHelpFlag(const std::string& arg);

// Subcommand groups; |args| are the words after the group's own name.
int RunDeviceCommand(const std::string& name, const std::vector<std::string>& args,
                     CliContext& context);
bool IsDeviceCommand(const std::string& name);
int RunLayoutCommand(const std::vector<std::string>& args, CliContext& context);

// One line per subcommand group, for the tool's --help.
void PrintDeviceCommandsHelp(std::ostream& out);
void PrintLayoutCommandsHelp(std::ostream& out);

}  // namespace quellmark::cli
