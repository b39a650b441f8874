// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CommandLine.h"

namespace quellmark {

namespace {

// "--name FILE" or "--name=FILE": true when |argument| is the option, with the file in *value
// (empty when it is missing).
bool FileOption(const QStringList& arguments, qsizetype& i, QLatin1String name, QString* value) {
  // A reference into the list, so it still names the option after i moves on to the file below.
  const QString& argument = arguments[i];
  // The separate form takes whatever comes next, even another option: "--record --help" records to
  // a file named "--help". Moving i on to the file keeps the caller's loop from reading it as an
  // argument of its own.
  if (argument == name) {
    *value = i + 1 < arguments.size() ? arguments[++i] : QString();
    return true;
  }
  // The '=' belongs to the match, so "--replay-fast" is not taken for "--replay". Only the first
  // '=' ends the name: "--record=a=b" gives "a=b".
  if (argument.startsWith(name + QLatin1Char('='))) {
    *value = argument.mid(name.size() + 1);
    return true;
  }
  return false;
}

// Why the options cannot go together; empty when they can.
QString Conflict(const CommandLineOptions& options) {
  // An empty path stands for an option that was not given; ParseCommandLine keeps that true by
  // refusing empty files. Recording goes with either the virtual keyboard or the real ones.
  if (!options.recordPath.isEmpty() && !options.replayPath.isEmpty())
    return QStringLiteral("--record and --replay cannot be used together");
  if (options.virtualKeyboard && !options.replayPath.isEmpty())
    return QStringLiteral("--replay and --virtual-keyboard cannot be used together");
  if (options.replayFast && options.replayPath.isEmpty())
    return QStringLiteral("--replay-fast needs --replay FILE");
  return {};
}

}  // namespace

// Stops at the first argument it cannot take and leaves what was set before it, so the error has
// to be looked at before the other fields. Help does not suppress the check of combinations:
// "--help --replay-fast" sets both help and error.
CommandLineOptions ParseCommandLine(const QStringList& arguments) {
  CommandLineOptions options;
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    QString* file = nullptr;
    QString value;
    if (FileOption(arguments, i, QLatin1String("--record"), &value)) {
      file = &options.recordPath;
    } else if (FileOption(arguments, i, QLatin1String("--replay"), &value)) {
      file = &options.replayPath;
    }
    if (file) {
      // A trailing "--record" and a bare "--record=" both end here. The message cuts at the '=',
      // so each reads "--record needs a file". When an option is repeated with files, the last
      // file wins.
      if (value.isEmpty()) {
        options.error =
            QStringLiteral("%1 needs a file").arg(argument.section(QLatin1Char('='), 0, 0));
        return options;
      }
      *file = value;
    } else if (argument == QLatin1String("--replay-fast")) {
      options.replayFast = true;
    } else if (argument == QLatin1String("--virtual-keyboard")) {
      options.virtualKeyboard = true;
    } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      options.help = true;
    } else if (argument == QLatin1String("--version")) {
      options.version = true;
    } else {
      // A lone "-" counts as an unknown option; an empty argument is an unexpected one.
      options.error = argument.startsWith(QLatin1Char('-'))
                          ? QStringLiteral("unknown option '%1'").arg(argument)
                          : QStringLiteral("unexpected argument '%1'").arg(argument);
      return options;
    }
  }
  // Checked after the loop so that order does not matter: "--replay-fast --replay FILE" is
  // accepted.
  options.error = Conflict(options);
  return options;
}

// Written by hand, not derived from the parser: a new option has to be added in both places.
QString HelpText() {
  return QStringLiteral(
      "Usage: quellmark [--virtual-keyboard | --replay FILE [--replay-fast]] [--record FILE]\n"
      "Shows the click counter of a Quellmark keyboard against a chosen limit, resets it,\n"
      "and follows the keyboard being plugged in and out.\n"
      "\n"
      "  (no option)          use the Quellmark keyboards plugged into this computer\n"
      "  --virtual-keyboard   use the built-in virtual keyboard instead: no hardware needed;\n"
      "                       its counter starts at a few hundred and grows by itself\n"
      "  --record FILE        write every report to and from the keyboard, as it happens,\n"
      "                       to FILE (JSON Lines: the device's ids and its traffic only)\n"
      "  --replay FILE        use a keyboard that answers from the recording FILE; at the\n"
      "                       first report that differs from it, the keyboard goes away\n"
      "  --replay-fast        with --replay: answer at once, not with the recorded delays\n"
      "  -h, --help           show this help and exit\n"
      "  --version            show the version and exit\n");
}

}  // namespace quellmark
