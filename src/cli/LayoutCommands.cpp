// SPDX-License-Identifier: GPL-3.0-or-later
// The layout subcommand group: list and legends here; build, show, upload and edit in files of
// their own. All but upload and edit work on files only; no keyboard is needed.
#include <CLI/CLI.hpp>
#include <memory>

#include "cli/Cli.h"
#include "cli/CommandGroups.h"
#include "cli/LayoutText.h"
#include "cli/ShellCompletion.h"
#include "layout/LayoutCatalogue.h"
#include "util/HexText.h"

namespace quellmark::cli {
namespace {

int List(Cli& cli) {
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout) {
    cli.context().out << layout << "\t" << ToUtf8(LayoutCatalogue::Name(layout)) << "\n";
  }
  return kExitOk;
}

int Legends(Cli& cli, const std::string& name) {
  const std::optional<int> layout = FindLayoutOrExplain(name, cli);
  if (!layout) return kExitUsage;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    cli.context().out << slot << "\t" << HexText(LayoutCatalogue::Usage(*layout, slot), 2) << "\t"
                      << EscapeLegend(LayoutCatalogue::Legend(*layout, slot)) << "\n";
  }
  return kExitOk;
}

}  // namespace

void AddLayoutCommands(Cli& cli) {
  CLI::App* layout = cli.app().add_subcommand(
      "layout", "list, build and show layout configurations, and upload one to the keyboard");
  layout->require_subcommand(1);

  CLI::App* list =
      layout->add_subcommand("list",
                             "Lists the built-in layouts, one a line: index, a tab, the "
                             "name.");
  cli.SetAction(*list, [&cli] { return List(cli); });

  CLI::App* legends = layout->add_subcommand(
      "legends",
      "Prints the 112 keys of layout NAME, one a line.\n"
      "Each line holds the slot, a tab, the usage the key sends (two hex digits), a tab, the "
      "legend with line breaks as \\n and backslashes as \\\\.");
  auto name = std::make_shared<std::string>();
  legends->add_option("NAME", *name, "the layout (see 'layout list'); names are case-sensitive")
      ->type_name(kLayoutTypeName)
      ->required();
  cli.SetAction(*legends, [&cli, name] { return Legends(cli, *name); });

  AddLayoutBuildCommand(cli, *layout);
  AddLayoutShowCommand(cli, *layout);
  AddLayoutUploadCommand(cli, *layout);
  AddLayoutEditCommand(cli, *layout);
}

}  // namespace quellmark::cli
