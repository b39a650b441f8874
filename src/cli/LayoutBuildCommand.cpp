// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl layout build: a layout configuration made as the layout dialog makes it.
#include <CLI/CLI.hpp>
#include <map>
#include <memory>

#include "cli/Cli.h"
#include "cli/CommandGroups.h"
#include "cli/EditorWords.h"
#include "cli/LayoutBuildOptions.h"
#include "cli/LayoutText.h"
#include "cli/ShellCompletion.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigFile.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutDocument.h"
#include "layout/LayoutEditor.h"
#include "layout/SharedLayoutFile.h"
#include "layout/SharedLayoutImage.h"

namespace quellmark::cli {
namespace {

// One --remap with its words already resolved to slots; the order of |sources| is the order their
// codes are appended in.
struct Remap {
  KeySlot key;
  std::vector<KeySlot> sources;
};

// --remap and --combination once read.
struct CheckedOptions {
  std::vector<Remap> remaps;
  std::vector<KeySlot> combinations;
};

// Shared by the refusals of --remap and --combination, so that both give the same reason.
constexpr char kNoCustomButton[] =
    "the vendor-function keys (14-16, 76, 79-82) and the marker have no Custom button";

// For a wrong command line: points to the help and gives kExitUsage. Failure() is for options that
// were well formed but could not be carried out.
int UsageError(Cli& cli, const std::string& command, const std::string& what) {
  cli.PrintError(command + ": " + what);
  cli.context().err << "Run 'quellmarkctl " << command << " --help' for the options.\n";
  return kExitUsage;
}

int Failure(Cli& cli, const std::string& command, const std::string& what) {
  cli.PrintError(command + ": " + what);
  return kExitFailure;
}

// The Custom keys that can be chosen for remapping.
bool IsRemappableKey(KeySlot slot) {
  return LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction && slot != kMarkerSlot;
}

// The key |word| names under |layout|, or nothing with |problem| saying why; |what| starts
// the message.
std::optional<KeySlot> FindKey(int layout, std::string_view word, const std::string& what,
                               std::string& problem) {
  // |problem| is written only when no key is found, so callers test the returned slot and not the
  // text.
  const KeyLookup found = FindKeyByWord(layout, word);
  if (!found.slot) {
    problem = what + ": " + found.problem + "; 'quellmarkctl layout legends " +
              ToUtf8(LayoutCatalogue::Name(layout)) + "' lists the keys";
  }
  return found.slot;
}

// Reads "KEY=SOURCE,SOURCE,...".
std::optional<Remap> ParseRemap(int layout, const std::string& text, std::string& problem) {
  const std::string what = "--remap " + text;
  // The first '=' ends the key and each ',' ends a source, so a legend holding either character
  // cannot be written here and needs its number. "A=B,Caps" gives the key "A" and the sources "B"
  // and "Caps".
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) {
    problem = what + ": expected KEY=SOURCE[,SOURCE...]";
    return std::nullopt;
  }
  Remap remap;
  const std::optional<KeySlot> key = FindKey(layout, text.substr(0, equals), what, problem);
  // FindKey() has already put the message into |problem|.
  if (!key) return std::nullopt;
  if (!IsRemappableKey(*key)) {
    problem =
        what + ": key " + DescribeKey(layout, *key) + " cannot be remapped; " + kNoCustomButton;
    return std::nullopt;
  }
  remap.key = *key;
  std::string_view list = std::string_view(text).substr(equals + 1);
  while (true) {
    const std::size_t comma = list.find(',');
    // At the last source |comma| is npos and the word is the whole rest of the list.
    const std::optional<KeySlot> source = FindKey(layout, list.substr(0, comma), what, problem);
    if (!source) return std::nullopt;
    if (LayoutCatalogue::Kind(*source) == SlotKind::kVendorFunction) {
      problem = what + ": key " + DescribeKey(layout, *source) +
                " is a vendor-function key, whose code cannot be assigned";
      return std::nullopt;
    }
    remap.sources.push_back(*source);
    // Leaves before the removal below, where npos + 1 would wrap to 0 and the same word would be
    // read for ever.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return remap;
}

// Reads the --remap and --combination texts into |checked|; returns a problem, or empty when
// they are right.
std::string CheckBuildOptions(int layout, const LayoutBuildOptions& options,
                              CheckedOptions& checked) {
  // Stops at the first problem, with the remaps read before the combinations. |checked| may then
  // be partly filled, and the caller must not use it.
  for (const std::string& text : options.remapTexts) {
    std::string problem;
    const std::optional<Remap> remap = ParseRemap(layout, text, problem);
    if (!remap) return problem;
    checked.remaps.push_back(*remap);
  }
  for (const std::string& text : options.combinationTexts) {
    std::string problem;
    const std::optional<KeySlot> key = FindKey(layout, text, "--combination " + text, problem);
    if (!key) return problem;
    if (!IsRemappableKey(*key)) {
      return "--combination " + text + ": key " + DescribeKey(layout, *key) +
             " cannot be remapped; " + kNoCustomButton;
    }
    checked.combinations.push_back(*key);
  }
  return {};
}

// Reads the name back from the editor, so call it only after the name has been put there.
void WarnSubstitutedBluetoothName(Cli& cli, const LayoutEditor& editor) {
  cli.PrintError(
      "warning: the Bluetooth name has characters this locale's code page lacks; they are "
      "stored as '?': \"" +
      ToUtf8(editor.BluetoothName()) + "\"");
}

bool WriteImage(const std::string& path, const LayoutConfigImage& image, Cli& cli) {
  if (const LayoutConfigWriteResult written = WriteLayoutConfigFile(path, image); !written) {
    // The system's reason alone: the error names the file once already, and more than once
    // over.
    const std::string named = path + ": ";
    // Cuts after the last mention of the file. With the path "out.bin" and the error "out.bin:
    // out.bin: No space left", the last "out.bin: " starts at 9 and is 9 long, so the text from 18
    // on remains: "No space left". An error that does not name the file is printed whole.
    const std::size_t last = written.error.rfind(named);
    cli.PrintError(
        "cannot write " + named +
        (last == std::string::npos ? written.error : written.error.substr(last + named.size())));
    return false;
  }
  return true;
}

}  // namespace

// Settles the layout first, from the file or from --layout, then checks every key word against it,
// and only then changes an editor. |built| is assigned as the last step, so it keeps its old
// content whenever another status than kExitOk is returned.
int BuildLayoutImage(Cli& cli, const LayoutBuildOptions& options, const std::string& command,
                     LayoutDocument& built) {
  // Stays empty when the layout comes from --layout; the editor steps below test it to know which
  // way was taken.
  std::optional<SharedLayoutBuild> imported;
  std::u16string importedUsbName;
  int layout = 0;
  if (options.importFile) {
    const std::string& path = *options.importFile;
    const SharedLayoutRead read = ReadSharedLayoutFile(path);
    if (!read) return Failure(cli, command, path + ": " + read.problem.Described().English());
    SharedLayoutBuild fromFile = BuildSharedLayout(*read.layout);
    if (!fromFile)
      return Failure(cli, command, path + ": " + fromFile.problem.Described().English());
    // The keyboard would keep the '?' for good, as with --usb-name.
    if (fromFile.usbNameSubstituted && options.sendsUsbName) {
      // Applies only when the caller sets |sendsUsbName|; "layout build" leaves it false and goes
      // on.
      return Failure(cli, command,
                     path + ": the USB name has characters this locale's code page lacks");
    }
    // What is needed later is copied or moved out here, because |read| and |fromFile| end with
    // this branch.
    layout = read.layout->layout;
    importedUsbName = read.layout->usbName;
    imported = std::move(fromFile);
  } else {
    // The parser does not require --layout, since --import can replace it, so its absence is
    // caught here. An empty name counts as absent.
    if (options.layoutName.empty()) {
      return UsageError(cli, command, "--layout is required, or --import FILE");
    }
    // Legends name keys under the layout, so it comes first.
    const std::optional<int> found = FindLayoutOrExplain(options.layoutName, cli);
    // FindLayoutOrExplain() has already reported the unknown name.
    if (!found) return kExitUsage;
    layout = *found;
  }
  // All key words are checked before the editor exists, so a misspelt key is reported ahead of any
  // problem with the codes.
  CheckedOptions checked;
  if (const std::string problem = CheckBuildOptions(layout, options, checked); !problem.empty()) {
    return UsageError(cli, command, problem);
  }

  // The dialog's start-up, then its layout change to the chosen layout; an imported file is
  // loaded as "Use last config" loads layout_config.bin.
  LayoutEditor editor;
  editor.Open(layout);
  if (imported) {
    // The image goes in first and the assignments are restored after it. The USB name is set by
    // itself, from the file's own text and not from the image.
    editor.LoadBytes(imported->document->image);
    editor.RestoreAssignments(layout);
    editor.SetUsbName(importedUsbName);
    // No warning when --bluetooth-name is given, as that name replaces the imported one below.
    if (imported->bluetoothNameSubstituted && !options.bluetoothName) {
      WarnSubstitutedBluetoothName(cli, editor);
    }
  }

  // Reload comes before the remaps, which append to whatever codes a key has by then, whether
  // reloaded or imported.
  if (options.reload) editor.Reload();
  for (const Remap& remap : checked.remaps) {
    for (KeySlot source : remap.sources) {
      // The limit counts the codes the key already holds, so a remap can fail here although its
      // own list is short.
      if (!editor.Assign(remap.key, source)) {
        return Failure(cli, command,
                       "key " + DescribeKey(layout, remap.key) + " would get more than " +
                           std::to_string(kMaxCodesPerKey) + " codes");
      }
    }
  }
  for (KeySlot key : checked.combinations) {
    // Tested after all remaps, so a key that gets its first codes from --remap on the same command
    // line is accepted.
    if (editor.Codes(key).empty()) {
      return Failure(cli, command,
                     "--combination: key " + DescribeKey(layout, key) +
                         " has no codes, and a key without codes keeps no flag; give it "
                         "codes with --remap or --reload");
    }
    // The click picks the key that SetCombination() then flags.
    editor.ClickCustom(key);
    editor.SetCombination(true);
  }

  // Comes after the last change to the keys, so the result covers the reload, the remaps and the
  // flags together.
  const PackResult packed = editor.Pack();
  if (!packed) {
    return Failure(cli, command, DescribePackResult(packed).English());
  }
  if (options.bluetoothName) {
    const std::u16string name = FromUtf8(*options.bluetoothName);
    // Refused before encoding, so there is no encoded name to describe and an empty one is passed.
    // This is a usage error; a name that only turns out too long once encoded is a failure, below.
    if (name.size() > kDeviceNameSize) {
      return UsageError(cli, command,
                        "--bluetooth-name: " + DeviceNameSizeProblem(name, EncodedDeviceName{}));
    }
    const EncodedDeviceName stored = editor.SetBluetoothName(name);
    if (stored.cut) {
      return Failure(cli, command,
                     "the Bluetooth name cannot be stored: " + DeviceNameSizeProblem(name, stored));
    }
    if (stored.substituted) WarnSubstitutedBluetoothName(cli, editor);
  }
  built = editor.Document();
  return kExitOk;
}

// CLI11 keeps references to the fields of |options| and fills them while parsing, so |options|
// must stay alive and in place until the command line has been read.
std::vector<CLI::Option*> AddLayoutBuildOptions(CLI::App& command, LayoutBuildOptions& options) {
  std::vector<CLI::Option*> added;
  added.push_back(command
                      .add_option("--layout", options.layoutName,
                                  "the layout (see 'layout list'); names are case-sensitive. "
                                  "Required unless --import names it")
                      ->type_name(kLayoutTypeName));
  added.push_back(command
                      .add_option("--import", options.importFile,
                                  "start from the layout file FILE (as 'layout export' writes "
                                  "it): its layout, names and keys; the other options change it")
                      ->type_name("FILE"));
  // Relies on the order of the pushes: at this point the back is --import and the front is
  // --layout. Giving both is then a parse error, so the build never has to choose between them.
  added.back()->excludes(added.front());
  added.push_back(
      command.add_flag("--reload", options.reload, "give every key its own code first"));
  // Each --remap takes exactly one word. Without allow_extra_args(false) an option that fills a
  // vector would also swallow the words after it.
  added.push_back(
      command
          .add_option("--remap", options.remapTexts,
                      "append to key KEY the codes of the keys SOURCE, in order, as clicks on "
                      "them would; repeatable. A key is the number printed beside it in the "
                      "layout dialog (Esc 1, Caps Lock 45, A 46), a name (Space, Menu, 102nd, Up, "
                      "Down, Left, Right; any letter case) or its legend under --layout (A, "
                      "Caps, !1); digits are always the number, and a legend holding ',' or '=' "
                      "is given by number. KEY cannot be a vendor function (14-16, 76, 79-82); a "
                      "SOURCE can be 'marker', the marker a released modifier appends")
          ->type_name("KEY=SOURCE[,SOURCE...]")
          ->allow_extra_args(false));
  added.push_back(
      command
          .add_option("--combination", options.combinationTexts,
                      "set the key-combination flag of KEY (named as for --remap), which needs "
                      "codes; repeatable")
          ->type_name("KEY")
          ->allow_extra_args(false));
  added.push_back(command
                      .add_option("--bluetooth-name", options.bluetoothName,
                                  "the keyboard's Bluetooth name, at most 16 characters")
                      ->type_name("TEXT"));
  return added;
}

// Registers "build" under |layout| with the shared options plus -o, which belongs here because
// BuildLayoutImage() fills a document and writes no file.
void AddLayoutBuildCommand(Cli& cli, CLI::App& layout) {
  CLI::App* build = layout.add_subcommand(
      "build",
      "Builds a layout configuration as the layout dialog would.\n"
      "Writes its 4096 bytes to FILE. A key holds at most 32 codes, and all remapped keys together "
      "must fit in 2912\n"
      "bytes (two per key and one per code). Nothing is written when anything is wrong.");
  // What the command line fills; the action reads it once the whole line is parsed.
  struct BuildCommandOptions {
    LayoutBuildOptions layout;
    std::string output;
  };
  // Shared with the action, which runs after this function has returned; its copy of the pointer
  // keeps the parsed values and the fields CLI11 refers to alive.
  auto options = std::make_shared<BuildCommandOptions>();
  AddLayoutBuildOptions(*build, options->layout);
  build->add_option("-o,--output", options->output, "where to write")
      ->type_name("FILE")
      ->required();
  // |cli| is captured by reference and must outlive the action.
  cli.SetAction(*build, [&cli, options] {
    LayoutDocument document;
    const int built = BuildLayoutImage(cli, options->layout, "layout build", document);
    // Leaves before WriteImage(), so a failed build neither creates nor overwrites the output
    // file.
    if (built != kExitOk) return built;
    return WriteImage(options->output, document.image, cli) ? kExitOk : kExitFailure;
  });
}

}  // namespace quellmark::cli
