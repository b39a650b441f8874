// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quellmark {

// What the command line asks for.
struct CommandLineOptions {
  bool virtualKeyboard = false;  // run against the built-in virtual keyboard
  QString recordPath;            // record the traffic with the keyboard to this file
  QString replayPath;            // run against a keyboard that answers from this recording
  bool replayFast = false;       // replay without the recorded delays
  bool help = false;
  bool version = false;
  QString error;  // non-empty when the command line is not understood
};

// |arguments| as main() receives them, the program's name first.
CommandLineOptions ParseCommandLine(const QStringList& arguments);

// The text --help prints.
QString HelpText();

}  // namespace quellmark
