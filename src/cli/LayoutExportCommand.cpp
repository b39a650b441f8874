// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl layout export: a layout configuration as a layout file people keep and share.
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "cli/Cli.h"
#include "cli/CommandGroups.h"
#include "cli/LayoutText.h"
#include "cli/ShellCompletion.h"
#include "layout/LastLayoutConfig.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFileBytes.h"
#include "layout/SharedLayoutFile.h"
#include "layout/SharedLayoutImage.h"
#include "session/ProgramFolders.h"
#include "util/LayoutConfigFileName.h"

namespace quellmark::cli {
namespace {

// Turns a stored layout configuration into shareable JSON text. Export checks the typed options
// first, then takes an ExportSource from FromFile or LastSaved, lets --layout and --usb-name
// replace what the source says, and hands image, layout and name to ShareLayoutImage. Text is
// produced after that succeeds, for standard output or the named file. The two loaders print their
// own reason for a failure and return nothing, so Export adds no second message.
struct ExportOptions {
  std::optional<std::string> output;
  std::optional<std::string> from;
  std::optional<std::string> layoutName;
  std::optional<std::string> usbName;
};

// What is exported: the image, the layout it is read under and the USB name.
struct ExportSource {
  LayoutConfigImage image{};
  // Stays at the default for --from without --layout; LastSaved overwrites it with app.ini's
  // choice.
  int layout = LayoutCatalogue::DefaultLayout();
  std::u16string usbName;
};

// Adds the full stop and the closing sentence itself, so |what| must come without a final stop.
// The returned status lets Export end with one return statement; the loaders drop it and return
// nothing instead.
int Refuse(Cli& cli, const std::string& what) {
  cli.PrintError("layout export: " + what + ". Nothing was written.");
  return kExitFailure;
}

// The layout_config.bin and app.ini that the layout dialog's "Use last config" would load.
std::optional<ExportSource> LastSaved(Cli& cli) {
  const ProgramFolders folders =
      cli.context().folders ? *cli.context().folders : ProgramFolders::ForThisProgram();
  const LastLayoutConfig last = ReadLastLayoutConfig(folders.writable, false);
  // Tested before |problem| so that a missing file gets the advice to use --from.
  if (last.fileMissing) {
    Refuse(cli, "there is no " + std::string(kLayoutConfigFileName) + " in " +
                    folders.writable.toStdString() + "; give one with --from FILE");
    return std::nullopt;
  }
  if (!last.problem.Empty() || !last.image) {
    std::string problem = last.problem.English();
    // Refuse puts a full stop after the text: "Bad size." becomes "Bad size" here and ends with
    // one stop, not two.
    if (!problem.empty() && problem.back() == '.') problem.pop_back();
    Refuse(cli, problem);
    return std::nullopt;
  }
  ExportSource source;
  source.image = *last.image;
  source.layout = last.settings.comboSel;
  source.usbName = last.settings.usbName.toStdU16String();
  return source;
}

// Leaves |layout| at the default and |usbName| empty, since it takes nothing but the image from
// the file; Export fills them from the options.
std::optional<ExportSource> FromFile(Cli& cli, const std::string& path) {
  const LayoutConfigBytes read = ReadLayoutConfigBytes(path);
  if (!read) {
    Refuse(cli, "cannot read " + (read.status == LayoutConfigBytes::Status::kMissing
                                      ? path + ": " + std::generic_category().message(ENOENT)
                                      : read.error));
    return std::nullopt;
  }
  // The size must match exactly, so a file of 4095 or 4097 bytes is refused before anything is
  // copied.
  if (read.fileSize != kLayoutConfigImageSize) {
    Refuse(cli, path + " is " + std::to_string(read.fileSize) +
                    " bytes; a layout configuration is " + std::to_string(kLayoutConfigImageSize) +
                    " bytes");
    return std::nullopt;
  }
  ExportSource source;
  // A file that grew since its size was read is cut at the image's end.
  std::copy_n(read.bytes.begin(), std::min(read.bytes.size(), source.image.size()),
              source.image.begin());
  return source;
}

int Export(Cli& cli, const ExportOptions& options) {
  // Empty means --layout was not given, which leaves the source's own layout in force.
  std::optional<int> layout;
  if (options.layoutName) {
    layout = FindLayoutOrExplain(*options.layoutName, cli);
    if (!layout) return kExitUsage;
  }
  if (options.usbName) {
    // The encoded bytes of the check are dropped; the export takes the name as text further down.
    if (const CheckedUsbName checked = CheckUsbName(*options.usbName); !checked.problem.empty()) {
      cli.PrintError("layout export: --usb-name \"" + *options.usbName + "\": " + checked.problem);
      return kExitUsage;
    }
  }
  std::optional<ExportSource> source = options.from ? FromFile(cli, *options.from) : LastSaved(cli);
  if (!source) return kExitFailure;
  // The options are applied after loading, so they work on both sources: with --layout, the index
  // from app.ini is replaced before the image is read under it.
  if (layout) source->layout = *layout;
  if (options.usbName) source->usbName = FromUtf8(*options.usbName);

  const SharedLayoutExport shared =
      ShareLayoutImage(source->image, source->layout, source->usbName);
  if (!shared) {
    const std::string what = options.from ? *options.from : std::string(kLayoutConfigFileName);
    // A layout configuration does not say which layout it was built for.
    const std::string hint =
        options.from && !options.layoutName ? "; --layout names the layout it was built for" : "";
    return Refuse(cli, what + ": " + shared.problem.English() + hint);
  }
  const std::string text = SharedLayoutToJson(*shared.layout);
  // Standard output gets the JSON text alone, with no success message, so it can be piped.
  if (!options.output) {
    cli.context().out << text;
    return kExitOk;
  }
  if (const Status written = WriteSharedLayoutFile(*options.output, text); !written) {
    return Refuse(cli, "cannot write " + *options.output + ": " + written.error());
  }
  return kExitOk;
}

}  // namespace

void AddLayoutExportCommand(Cli& cli, CLI::App& layout) {
  CLI::App* exported = layout.add_subcommand(
      "export",
      "Writes a layout configuration as a layout file to share.\n"
      "The file is a small JSON document (see the README): the layout's name, the USB and "
      "Bluetooth names and each remapped key with its codes, named as 'layout build --remap' "
      "names keys. 'layout build --import' and 'layout upload --import' read it back into the "
      "same 4096 bytes. Without --from it exports the last layout_config.bin and app.ini in the "
      "program's folder (or the per-user data folder), under the layout app.ini names. A "
      "configuration that a layout file could not give back byte for byte (damaged, or built "
      "for another layout than --layout) is refused.");
  // CLI11 writes parsed values through references into this struct after this function has
  // returned; the action's copy of the shared pointer keeps it alive until then.
  auto options = std::make_shared<ExportOptions>();
  exported
      ->add_option("FILE", options->output,
                   "where to write, whole or not at all; standard output without it")
      ->type_name("FILE");
  exported->add_option("--from", options->from, "the layout configuration file (4096 bytes)")
      ->type_name("FILE");
  exported
      ->add_option("--layout", options->layoutName,
                   "the layout the configuration was built for; with --from the default is " +
                       ToUtf8(LayoutCatalogue::kDefaultLayoutName))
      ->type_name(kLayoutTypeName);
  exported
      ->add_option("--usb-name", options->usbName,
                   "the keyboard's USB name for the file (a layout configuration does not hold "
                   "it); without --from app.ini's")
      ->type_name("TEXT");
  cli.SetAction(*exported, [&cli, options] { return Export(cli, *options); });
}

}  // namespace quellmark::cli
