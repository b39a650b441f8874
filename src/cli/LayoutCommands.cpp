// SPDX-License-Identifier: GPL-3.0-or-later
// The layout subcommand group: list and legends here; build, show, upload and edit in files of
// their own. All but upload and edit work on files only; no keyboard is needed.
#include <CLI/CLI.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "cli/Cli.h"
#include "cli/CommandGroups.h"
#include "cli/LayoutText.h"
#include "cli/ShellCompletion.h"
#include "layout/KeyNaming.h"
#include "layout/LayoutCatalogue.h"
#include "util/HexText.h"

namespace quellmark::cli {
namespace {

int ListLayouts(Cli& cli, bool jsonOutput) {
  nlohmann::json listed = nlohmann::json::array();
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout) {
    const std::string name = ToUtf8(LayoutCatalogue::Name(layout));
    if (jsonOutput)
      listed.push_back({{"index", layout}, {"name", name}});
    else
      cli.context().out << layout << "\t" << name << "\n";
  }
  if (jsonOutput) cli.PrintJson({{"layouts", listed}});
  return kExitOk;
}

// One key a line, in the order of the numbers beside the keys; the marker, which has none, last.
int Legends(Cli& cli, const std::string& name) {
  const std::optional<int> layout = FindLayoutOrExplain(name, cli);
  if (!layout) return kExitUsage;
  std::vector<KeySlot> keys;
  for (int number = kFirstPrintedNumber; number <= kLastPrintedNumber; ++number) {
    if (const std::optional<KeySlot> slot = SlotOfPrintedNumber(number)) keys.push_back(*slot);
  }
  keys.push_back(kMarkerSlot);
  for (const KeySlot slot : keys) {
    const std::optional<std::string_view> word = KeyWordName(slot);
    cli.context().out << KeyNumberText(slot) << "\t"
                      << HexText(LayoutCatalogue::Usage(*layout, slot), 2) << "\t"
                      << EscapeLegend(LayoutCatalogue::Legend(*layout, slot))
                      << (word && slot != kMarkerSlot ? "\t" + std::string(*word) : "") << "\n";
  }
  return kExitOk;
}

}  // namespace

void AddLayoutCommands(Cli& cli) {
  CLI::App* layout = cli.app().add_subcommand(
      // Not "list, ...": beside the group's name that would read as the command "layout list".
      "layout",
      "layout configurations: list, build, show, export and edit them, and upload one to the "
      "keyboard");
  layout->require_subcommand(1);

  CLI::App* list =
      layout->add_subcommand("list",
                             "Lists the built-in layouts, one a line: index, a tab, the "
                             "name.");
  auto listJson = std::make_shared<bool>(false);
  list->add_flag("--json", *listJson, "print one JSON object instead of text");
  cli.SetAction(*list, [&cli, listJson] { return ListLayouts(cli, *listJson); });

  CLI::App* legends = layout->add_subcommand(
      "legends",
      "Prints the 112 keys of layout NAME, one a line.\n"
      "Each line holds the key's number as the layout dialog prints it beside the key (1-111, "
      "in that order; the marker last, as 'marker'), a tab, the usage the key sends (two hex "
      "digits), a tab, the legend with line breaks as \\n and backslashes as \\\\, and, for the "
      "keys that have one, a tab and the name a key is also typed by (Space, Menu, 102nd, Up, "
      "Down, Left, Right).");
  auto name = std::make_shared<std::string>();
  legends->add_option("NAME", *name, "the layout (see 'layout list'); names are case-sensitive")
      ->type_name(kLayoutTypeName)
      ->required();
  cli.SetAction(*legends, [&cli, name] { return Legends(cli, *name); });

  AddLayoutBuildCommand(cli, *layout);
  AddLayoutShowCommand(cli, *layout);
  AddLayoutUploadCommand(cli, *layout);
  AddLayoutExportCommand(cli, *layout);
  AddLayoutEditCommand(cli, *layout);
}

}  // namespace quellmark::cli
