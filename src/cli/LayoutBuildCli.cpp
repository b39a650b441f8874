// quellmarkctl layout build: a layout configuration made as the layout dialog makes it.
#include <map>

#include "cli/LayoutCli.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"
#include "layout/LayoutEditorState.h"

namespace quellmark::cli {
namespace {

// One --remap: the codes of |sources| are appended to |key| in this order, and a repeated source
// is kept.
struct Remap {
  KeySlot key;
  std::vector<KeySlot> sources;
};

// The words as read. An optional that is empty means the option was not given, which differs from
// an empty value; a repeated single-value option keeps the last one, while remaps and combinations
// add up.
struct BuildOptions {
  std::optional<std::string> layoutName;
  std::optional<std::string> output;
  std::optional<std::string> bluetoothName;
  bool reload = false;
  std::vector<Remap> remaps;
  std::vector<KeySlot> combinations;
};

int UsageError(CliContext& context, const std::string& what) {
  context.err << "quellmarkctl: layout build: " << what << "\n"
              << "Run 'quellmarkctl layout build --help' for the options.\n";
  return kExitUsage;
}

// The Custom keys that can be chosen for remapping.
bool IsRemappableKey(KeySlot slot) {
  // The marker is ruled out here as a key to remap; ParseRemap() tests its sources by kind alone.
  return LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction && slot != kMarkerSlot;
}

std::string KeyName(KeySlot slot) {
  return std::to_string(slot);
}

// Reads "KEY=SLOT,SLOT,...".
std::optional<Remap> ParseRemap(const std::string& text, std::string& problem) {
  // Splits at the first '='. For "5=7,8" that is position 1: the key is "5" and the list "7,8".
  const std::size_t equals = text.find('=');
  if (equals == std::string::npos) {
    problem = "--remap " + text + ": expected KEY=SLOT[,SLOT...]";
    return std::nullopt;
  }
  Remap remap;
  const std::optional<int> key = ParseSlot(std::string_view(text).substr(0, equals));
  if (!key) {
    problem = "--remap " + text + ": '" + text.substr(0, equals) + "' is not a slot 0-111";
    return std::nullopt;
  }
  if (!IsRemappableKey(*key)) {
    problem = "--remap " + text + ": key " + KeyName(*key) +
              " cannot be remapped; vendor-function keys (72, 75-81) and the marker 111 have no "
              "Custom button";
    return std::nullopt;
  }
  remap.key = *key;
  // A view into |text|, shortened from the front as the loop reads it; no word is copied unless it
  // goes into a message.
  std::string_view list = std::string_view(text).substr(equals + 1);
  while (true) {
    const std::size_t comma = list.find(',');
    // Without a comma the count is npos, which takes the whole rest. An empty word, as in "5=" or
    // after the last comma of "5=7,", is refused by ParseSlot().
    const std::string_view word = list.substr(0, comma);
    const std::optional<int> source = ParseSlot(word);
    if (!source) {
      problem = "--remap " + text + ": '" + std::string(word) + "' is not a slot 0-111";
      return std::nullopt;
    }
    if (LayoutCatalogue::Kind(*source) == SlotKind::kVendorFunction) {
      problem = "--remap " + text + ": slot " + KeyName(*source) +
                " is a vendor-function key, whose code cannot be assigned";
      return std::nullopt;
    }
    remap.sources.push_back(*source);
    // Must come before the prefix is removed: npos + 1 wraps to 0, so the list would stay as it is
    // and the loop would never end.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return remap;
}

// Fills |options| from the words; returns a problem, or empty when they are all right.
std::string ParseBuildOptions(const std::vector<std::string>& args, BuildOptions& options) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OptionWord word = SplitOptionWord(args[i]);
    // Gives the part after '=' or else takes the next word, moving |i| past it. The next word is
    // taken whatever it looks like, so "--layout --reload" asks for a layout called "--reload".
    // Call it at most once per option, and only for one that takes a value.
    const auto value = [&]() -> std::optional<std::string> {
      if (word.inlineValue) return word.inlineValue;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // "--reload=x" does not match here and ends as an unknown argument below, since --reload is
    // not among the options with a value.
    if (word.option == "--reload" && !word.inlineValue) {
      options.reload = true;
      continue;
    }
    const bool takesValue = word.option == "--layout" || word.option == "-o" ||
                            word.option == "--output" || word.option == "--remap" ||
                            word.option == "--combination" || word.option == "--bluetooth-name";
    // Reported before value() can move |i|, so the message names the right word.
    if (!takesValue) return "unknown argument '" + args[i] + "'";
    const std::optional<std::string> text = value();
    if (!text) return word.option + " needs a value";
    if (word.option == "--layout") {
      options.layoutName = *text;
    } else if (word.option == "-o" || word.option == "--output") {
      options.output = *text;
    } else if (word.option == "--bluetooth-name") {
      options.bluetoothName = *text;
    } else if (word.option == "--remap") {
      std::string problem;
      const std::optional<Remap> remap = ParseRemap(*text, problem);
      if (!remap) return problem;
      options.remaps.push_back(*remap);
    } else {
      // Only --combination is left, given the test of |takesValue| above.
      const std::optional<int> key = ParseSlot(*text);
      if (!key) return "--combination " + *text + ": not a slot 0-111";
      if (!IsRemappableKey(*key)) {
        return "--combination " + *text + ": key " + KeyName(*key) + " cannot be remapped";
      }
      options.combinations.push_back(*key);
    }
  }
  // Tested after the loop, so a mistake in a given word is reported ahead of a missing option.
  if (!options.layoutName) return "--layout NAME is required";
  if (!options.output) return "-o FILE is required";
  return {};
}

bool WriteImage(const LayoutEditor& editor, const std::string& path, CliContext& context) {
  if (const LayoutConfigWriteResult written = editor.Save(path); !written) {
    context.err << "quellmarkctl: cannot write " << written.error << "\n";
    return false;
  }
  return true;
}

}  // namespace

// Checks the words, applies them to an editor in a fixed order and saves last, so an error on the
// way leaves the output file untouched. Wrong options end in kExitUsage; a layout that cannot be
// built or written ends in kExitFailure.
int RunLayoutBuild(const std::vector<std::string>& args, CliContext& context) {
  BuildOptions options;
  if (const std::string problem = ParseBuildOptions(args, options); !problem.empty()) {
    return UsageError(context, problem);
  }
  const std::optional<int> layout = FindLayoutOrExplain(*options.layoutName, context);
  if (!layout) return kExitUsage;

  // The dialog's start-up, then its layout change to the chosen layout.
  ResetLayoutEditorState();
  LayoutEditor editor;
  editor.Open(*layout);

  // Reload goes first, so that the remaps append to the keys' own codes. The combination flags go
  // last, because they need keys that already have codes.
  if (options.reload) editor.Reload();
  for (const Remap& remap : options.remaps) {
    for (KeySlot source : remap.sources) {
      // A refusal ends the command; sources assigned before it exist only in this editor and are
      // dropped with it.
      if (!editor.Assign(remap.key, source)) {
        context.err << "quellmarkctl: layout build: key " << KeyName(remap.key)
                    << " would get more than " << kMaxCodesPerKey << " codes\n";
        return kExitFailure;
      }
    }
  }
  for (KeySlot key : options.combinations) {
    if (editor.Codes(key).empty()) {
      context.err << "quellmarkctl: layout build: --combination " << key << ": key " << KeyName(key)
                  << " has no codes, and a key without codes keeps no flag; give it codes with "
                     "--remap or --reload\n";
      return kExitFailure;
    }
    // SetCombination() takes no key and acts on the one clicked, so the click has to come right
    // before it.
    editor.ClickCustom(key);
    editor.SetCombination(true);
  }

  // Packed once every assignment and flag is in place; a set of keys that does not pack stops the
  // command before anything is saved.
  const PackResult packed = editor.Pack();
  if (!packed) {
    context.err << "quellmarkctl: layout build: " << DescribePackResult(packed) << "\n";
    return kExitFailure;
  }
  if (options.bluetoothName) {
    const std::u16string name = FromUtf8(*options.bluetoothName);
    // Counts UTF-16 units, so a character outside the Basic Multilingual Plane, such as an emoji,
    // counts as two.
    if (name.size() > kDeviceNameSize) {
      return UsageError(context, "--bluetooth-name: at most " + std::to_string(kDeviceNameSize) +
                                     " characters (UTF-16 code units), got " +
                                     std::to_string(name.size()));
    }
    const EncodedDeviceName stored = editor.SetBluetoothName(name);
    // A name short enough in UTF-16 units can still need more bytes in the code page, where one
    // character may take several. Such a name is refused rather than stored cut.
    if (stored.cut) {
      context.err << "quellmarkctl: layout build: the Bluetooth name needs more than "
                  << kDeviceNameSize << " bytes in this locale's code page\n";
      return kExitFailure;
    }
    // Substitution is only a warning: the name is kept, and the message reads it back from the
    // editor to show the '?' as stored.
    if (stored.substituted) {
      context.err << "quellmarkctl: warning: the Bluetooth name has characters this locale's "
                     "code page lacks; they are stored as '?': \""
                  << ToUtf8(editor.BluetoothName()) << "\"\n";
    }
  }
  return WriteImage(editor, *options.output, context) ? kExitOk : kExitFailure;
}

}  // namespace quellmark::cli
