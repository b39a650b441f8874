// quellmarkctl: the keyboard's command-line companion, for scripts and terminals.
#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "cli/Cli.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  quellmark::cli::CliContext context{std::cout, std::cerr};
  quellmark::cli::Cli cli(context);
  return cli.Run(std::vector<std::string>(argv + 1, argv + argc));
}
