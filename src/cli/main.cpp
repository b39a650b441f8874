// quellmarkctl: the keyboard's command-line companion, for scripts and terminals.
#include <QCoreApplication>
#include <QLoggingCategory>
#include <iostream>
#include <string>
#include <vector>

#include "cli/CliCommon.h"

namespace {

using namespace quellmark::cli;

void PrintUsage(std::ostream& out) {
  out << "Usage: quellmarkctl [--virtual-keyboard] [--verbose] COMMAND [ARGS...]\n"
         "\n"
         "Talks to a Quellmark keyboard over USB.\n"
         "\n"
         "Options:\n"
         "  --virtual-keyboard  use the built-in virtual keyboard instead of a real one\n"
         "  --verbose           print the device diagnostics on stderr\n"
         "  -h, --help          show this help\n"
         "\n"
         "Commands:\n";
  PrintDeviceCommandsHelp(out);
  PrintLayoutCommandsHelp(out);
  out << "\nRun 'quellmarkctl COMMAND --help' for the options of one command.\n"
         "Exit status: 0 success, 1 keyboard missing or an exchange failed, 2 usage error.\n";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<std::string> words(argv + 1, argv + argc);
  CliContext context{std::cout, std::cerr};
  bool verbose = false;

  std::size_t i = 0;
  for (; i < words.size() && words[i].starts_with("-"); ++i) {
    if (words[i] == "--virtual-keyboard") {
      context.virtualKeyboard = true;
    } else if (words[i] == "--verbose") {
      verbose = true;
    } else if (IsHelpFlag(words[i])) {
      PrintUsage(std::cout);
      return kExitOk;
    } else {
      std::cerr << "quellmarkctl: unknown option '" << words[i] << "'\n";
      PrintUsage(std::cerr);
      return kExitUsage;
    }
  }
  // The link's diagnostics are for debugging; the tool reports failures in its own words.
  if (!verbose) QLoggingCategory::setFilterRules(QStringLiteral("quellmark.*=false"));

  if (i == words.size()) {
    PrintUsage(std::cerr);
    return kExitUsage;
  }
  const std::string command = words[i];
  const std::vector<std::string> rest(words.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      words.end());
  if (command == "layout") return RunLayoutCommand(rest, context);
  if (IsDeviceCommand(command)) return RunDeviceCommand(command, rest, context);
  std::cerr << "quellmarkctl: unknown command '" << command << "'\n";
  PrintUsage(std::cerr);
  return kExitUsage;
}
