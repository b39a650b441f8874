#pragma once

#include <QString>
#include <QStringList>

namespace quellmark {

// What the command line asks for.
struct CommandLineOptions {
  bool virtualKeyboard = false;  // run against the built-in virtual keyboard
  bool help = false;
  bool version = false;
  QString error;  // non-empty when the command line is not understood
};

// |arguments| as main() receives them, the program's name first.
CommandLineOptions ParseCommandLine(const QStringList& arguments);

// The text --help prints.
QString HelpText();

}  // namespace quellmark
