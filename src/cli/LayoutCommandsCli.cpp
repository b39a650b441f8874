// The layout subcommands of quellmarkctl: list, legends, build, show. They work on files only.
#include <functional>
#include <map>

#include "cli/CliCommon.h"
#include "cli/LayoutCli.h"
#include "layout/LayoutCatalogue.h"

namespace quellmark::cli {
namespace {

// Routes the words after "layout" to one of four functions through a table keyed by subcommand
// name, each entry holding a usage line, a help text and the function. RunLayoutCommand looks the
// entry up, answers help requests itself and passes the remaining words on; what the function
// returns is the exit status. RunList and RunLegends check their argument count first and then
// print tab-separated rows from LayoutCatalogue. Results go to the context's out and usage
// mistakes to its err, so a script can read the rows without messages mixed in.
struct LayoutSubcommand {
  const char* usage;
  const char* help;
  std::function<int(const std::vector<std::string>&, CliContext&)> run;
};

// The number in front of each name is the catalogue's own index, counted from 0. Arguments are
// refused before the first row, so a wrong call leaves out empty.
int RunList(const std::vector<std::string>& args, CliContext& context) {
  if (!args.empty()) {
    context.err << "quellmarkctl: 'layout list' takes no arguments\n";
    return kExitUsage;
  }
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout) {
    context.out << layout << "\t" << ToUtf8(LayoutCatalogue::Name(layout)) << "\n";
  }
  return kExitOk;
}

// Rows run by slot from 0 to kSlotCount - 1, and the first column is that slot. A layout name with
// blanks has to arrive as one word, or the count check refuses it.
int RunLegends(const std::vector<std::string>& args, CliContext& context) {
  if (args.size() != 1) {
    context.err << "quellmarkctl: 'layout legends' takes one layout name\n";
    return kExitUsage;
  }
  const std::optional<int> layout = FindLayoutOrExplain(args[0], context);
  if (!layout) return kExitUsage;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    // Escaping keeps each key on one row: a raw line break inside a legend would split the row and
    // upset whoever reads the columns.
    context.out << slot << "\t" << Hex2(LayoutCatalogue::Usage(*layout, slot)) << "\t"
                << EscapeLegend(LayoutCatalogue::Legend(*layout, slot)) << "\n";
  }
  return kExitOk;
}

// The table is built on the first call and shared afterwards. Returning a reference to that one
// map is what lets RunLayoutCommand compare an iterator from one call with end() from another. The
// map sorts by name, so the usage text lists build, legends, list, show, whatever the order
// written here.
const std::map<std::string, LayoutSubcommand>& Subcommands() {
  static const std::map<std::string, LayoutSubcommand> subcommands = {
      {"list",
       {"layout list", "Lists the built-in layouts, one a line: index, a tab, the name.", RunList}},
      {"legends",
       {"layout legends NAME",
        "Prints the 112 keys of layout NAME, one a line: slot, a tab, the usage the key sends\n"
        "(two hex digits), a tab, the legend with line breaks as \\n and backslashes as \\\\.",
        RunLegends}},
      {"build",
       {"layout build --layout NAME [--reload] [--remap KEY=SLOT[,SLOT...]]...\n"
        "                    [--combination KEY]... [--bluetooth-name TEXT] -o FILE",
        "Builds a layout configuration as the layout dialog would and writes its 4096 bytes\n"
        "to FILE:\n"
        "  --layout NAME          the layout (see 'layout list'); names are case-sensitive\n"
        "  --reload               give every key its own code first\n"
        "  --remap KEY=SLOT,...   append to key KEY the codes of the keys SLOT, in order, as\n"
        "                         clicks on them would; repeatable. KEY is a slot that is\n"
        "                         neither a vendor function (72, 75-81) nor 111; SLOT is any\n"
        "                         slot but a vendor function, 111 being the marker\n"
        "  --combination KEY      set the key-combination flag of KEY, which needs codes\n"
        "  --bluetooth-name TEXT  the keyboard's Bluetooth name, at most 16 characters\n"
        "  -o, --output FILE      where to write; nothing is written when anything is wrong\n"
        "A key holds at most 32 codes, and all remapped keys together must fit in 2912\n"
        "bytes (two per key and one per code).",
        RunLayoutBuild}},
      {"show",
       {"layout show FILE [--layout NAME]",
        "Describes a layout configuration file: the header, the 112 key records and the\n"
        "remapped keys with their codes and texts under layout NAME (default UK_Quellmark).\n"
        "Damage is described; the exit status is then 1.",
        RunLayoutShow}},
  };
  return subcommands;
}

void PrintLayoutUsage(std::ostream& out) {
  out << "Usage: quellmarkctl layout SUBCOMMAND [ARGS...]\n\n"
         "Works on layout configuration files; no keyboard is needed.\n\nSubcommands:\n";
  for (const auto& [name, subcommand] : Subcommands())
    out << "  " << subcommand.usage << "\n";
  out << "\nRun 'quellmarkctl layout SUBCOMMAND --help' for more.\n";
}

}  // namespace

void PrintLayoutCommandsHelp(std::ostream& out) {
  out << "  layout    list, build and show layout configurations (layout --help)\n";
}

// args starts with the subcommand, without "layout" itself: {"legends", "UK_Quellmark"} ends in
// RunLegends with {"UK_Quellmark"}. Usage goes to out when it was asked for and to err after a
// mistake.
int RunLayoutCommand(const std::vector<std::string>& args, CliContext& context) {
  if (args.empty()) {
    PrintLayoutUsage(context.err);
    return kExitUsage;
  }
  if (IsHelpFlag(args[0])) {
    PrintLayoutUsage(context.out);
    return kExitOk;
  }
  const auto found = Subcommands().find(args[0]);
  if (found == Subcommands().end()) {
    context.err << "quellmarkctl: unknown layout subcommand '" << args[0] << "'\n";
    PrintLayoutUsage(context.err);
    return kExitUsage;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  // A help flag anywhere after the subcommand wins before the function sees any word, so "build -o
  // FILE --help" prints the help and writes no file.
  for (const std::string& word : rest) {
    if (IsHelpFlag(word)) {
      context.out << "Usage: quellmarkctl " << found->second.usage << "\n\n"
                  << found->second.help << "\n";
      return kExitOk;
    }
  }
  return found->second.run(rest, context);
}

}  // namespace quellmark::cli
