/*
 * Turns the program's arguments into option flags or an error text, and supplies the usage text.
 * Parsing only records what was asked and acts on none of it, so the caller decides what a flag or
 * an error leads to.
 */
#include "app/CommandLine.h"

namespace quellmark {

CommandLineOptions ParseCommandLine(const QStringList& arguments) {
  CommandLineOptions options;
  // Entry 0 is the program's name; an empty list leaves the defaults.
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    if (argument == QLatin1String("--virtual-keyboard")) {
      options.virtualKeyboard = true;
    } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
      options.help = true;
    } else if (argument == QLatin1String("--version")) {
      options.version = true;
    } else {
      options.error = argument.startsWith(QLatin1Char('-'))
                          ? QStringLiteral("unknown option '%1'").arg(argument)
                          : QStringLiteral("unexpected argument '%1'").arg(argument);
      // The first bad argument ends parsing, but flags already set stay set: "--help -x" returns
      // help as true along with the error "unknown option '-x'".
      return options;
    }
  }
  return options;
}

QString HelpText() {
  return QStringLiteral(
      "Usage: quellmark [--virtual-keyboard]\n"
      "Shows the click counter of a Quellmark keyboard against a chosen limit, resets it,\n"
      "and follows the keyboard being plugged in and out.\n"
      "\n"
      "  (no option)          use the Quellmark keyboards plugged into this computer\n"
      "  --virtual-keyboard   use the built-in virtual keyboard instead: no hardware needed;\n"
      "                       its counter starts at a few hundred and grows by itself\n"
      "  -h, --help           show this help and exit\n"
      "  --version            show the version and exit\n");
}

}  // namespace quellmark
