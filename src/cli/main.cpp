// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl: the keyboard's command-line companion, for scripts and terminals.
#include <unistd.h>

#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "session/ProgramFolders.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // The desktop program's name, so that both use the same per-user data folder.
  QCoreApplication::setApplicationName(QString::fromLatin1(quellmark::kApplicationName));
  quellmark::cli::CliContext context{std::cout, std::cerr};
  context.outIsTerminal = ::isatty(STDOUT_FILENO) == 1;
  context.inFd = STDIN_FILENO;
  context.inIsTerminal = ::isatty(STDIN_FILENO) == 1;
  quellmark::cli::Cli cli(context);
  return cli.Run(std::vector<std::string>(argv + 1, argv + argc));
}
