// SPDX-License-Identifier: GPL-3.0-or-later
// quellmarkctl layout show: what a layout configuration file holds, and what is wrong with it.
#include <CLI/CLI.hpp>
#include <cerrno>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/Cli.h"
#include "cli/CommandGroups.h"
#include "cli/LayoutText.h"
#include "cli/ShellCompletion.h"
#include "cli/TerminalText.h"
#include "layout/KeyNaming.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutFileBytes.h"
#include "layout/LayoutFileReading.h"
#include "layout/LegendText.h"
#include "layout/RecordOrder.h"
#include "util/HexText.h"

namespace quellmark::cli {
namespace {

using nlohmann::json;

// Describes a layout configuration as plain text or as one JSON object. Show resolves the layout
// name, loads the bytes and has ReadLayoutFile decode them into a LayoutFileContents; PrintText
// and ToJson are two views of that one result and change nothing in it. Damage is part of the
// result, so the description is printed either way and the exit status follows from the problem
// list. An unknown layout name or an unreadable file ends the run before any description.
struct ShowOptions {
  std::string path;
  // This must hold its value before the option is added, because capture_default_str copies it
  // into the help at that moment.
  std::string layoutName = ToUtf8(LayoutCatalogue::kDefaultLayoutName);
  bool json = false;
};

// The file's first bytes, one more than a layout configuration holds; nothing (having said why)
// when it cannot be read.
std::optional<LayoutConfigBytes> LoadFile(const std::string& path, Cli& cli) {
  LayoutConfigBytes read = ReadLayoutConfigBytes(path);
  // The missing case has its own wording, made of the path and the system's text for ENOENT; other
  // failures print read.error as given, with no path put in front.
  if (read.status == LayoutConfigBytes::Status::kMissing) {
    cli.PrintError("cannot read " + path + ": " + std::generic_category().message(ENOENT));
    return std::nullopt;
  }
  if (!read) {
    cli.PrintError("cannot read " + read.error);
    return std::nullopt;
  }
  return read;
}

std::string Hex2(std::uint8_t value) {
  return HexText(value, 2);
}

std::string Magic(const LayoutFileContents& file) {
  return "0x" + HexText(file.magic, 8);
}

// Each code brings its own leading space, so the list can follow the colon directly and an empty
// one adds nothing: codes 04 and 05 give " 04 05".
std::string CodeList(const ReadRemappedKey& key) {
  std::string codes;
  for (std::uint8_t code : key.codes)
    codes += " " + Hex2(code);
  return codes;
}

// The path, the Bluetooth name, the key texts and the problem texts come from the user or the file
// and go through TerminalText; numbers and catalogue names are written directly.
void PrintText(const ShowOptions& options, int layout, const LayoutFileContents& file,
               std::ostream& out) {
  out << "File:            " << TerminalText(options.path) << " (" << file.fileSize << " bytes)\n"
      << "Magic:           " << Magic(file) << "\n"
      << "Vendor records:  " << file.vendorRecords << "\n"
      << "Other records:   " << file.otherRecords << "\n"
      << "Remapped keys:   " << file.remappedKeyCount << "\n"
      << "Bluetooth name:  \"" << TerminalText(ToUtf8(file.bluetoothName)) << "\" (length "
      << file.bluetoothNameLength << ")\n";

  out << "\nRecords:\nrecord\tkey\tpanel\tremapped\tcode\tleft\ttop\tright\tbottom\n";
  for (int record = 0; record < kSlotCount; ++record) {
    const KeyRecord& decoded = file.records[static_cast<std::size_t>(record)];
    out << record << "\t" << KeyNumberText(SlotOfRecord(record)) << "\t"
        << (decoded.panel & kKeyFieldMask) << "\t"
        << ((decoded.panel & kRemappedBit) != 0 ? "yes" : "no") << "\t" << Hex2(decoded.code)
        << "\t" << decoded.left << "\t" << decoded.top << "\t" << decoded.right << "\t"
        << decoded.bottom << "\n";
  }

  out << "\nRemapped keys under " << ToUtf8(LayoutCatalogue::Name(layout)) << ":\n";
  for (const ReadRemappedKey& key : file.remappedKeys) {
    // The legend is what the catalogue has for this slot, while key.text belongs to the decoded
    // assignment. That text goes through EscapeLegend first, so TerminalText is told that its
    // backslashes are already escaped.
    const std::u16string_view legend = LayoutCatalogue::Legend(layout, key.slot);
    const std::optional<std::string_view> name = KeyWordName(key.slot);
    // A key without a legend, the space bar say, by the name it is typed by.
    out << "key " << KeyNumberText(key.slot) << " "
        << (legend.empty() && name ? "(" + std::string(*name) + ")"
                                   : "\"" + EscapeLegend(legend) + "\"")
        << ":" << CodeList(key) << (key.combination ? "  (key combination)" : "") << "\t"
        << TerminalText(EscapeLegend(key.text), Backslashes::kAlreadyEscaped) << "\n";
  }
  if (file.remappedKeys.empty()) out << "none\n";

  if (file.problems.empty()) return;
  out << "\nProblems:\n";
  for (const TranslatableText& problem : file.problems)
    out << "- " << TerminalText(problem.English()) << "\n";
}

// A key as a user names it: the number printed beside it, or the marker's word.
json KeyJson(KeySlot slot) {
  // The field has two types: a number for a key with a printed number, a string for the marker.
  // Readers of the JSON must accept both.
  if (const std::optional<int> number = LayoutCatalogue::PrintedNumber(slot)) return *number;
  return std::string(kMarkerWord);
}

json Problems(const LayoutFileContents& file) {
  // Starts as an array because a default json value is null, and a file without problems should
  // give [] instead.
  json problems = json::array();
  for (const TranslatableText& problem : file.problems)
    problems.push_back(problem.English());
  return problems;
}

// nlohmann::json keeps an object's members sorted by name, so the order written here is not the
// order printed.
json ToJson(const ShowOptions& options, int layout, const LayoutFileContents& file) {
  json records = json::array();
  for (int record = 0; record < kSlotCount; ++record) {
    const KeyRecord& decoded = file.records[static_cast<std::size_t>(record)];
    records.push_back({{"record", record},
                       {"key", KeyJson(SlotOfRecord(record))},
                       {"panel", decoded.panel & kKeyFieldMask},
                       {"remapped", (decoded.panel & kRemappedBit) != 0},
                       {"code", Hex2(decoded.code)},
                       {"left", decoded.left},
                       {"top", decoded.top},
                       {"right", decoded.right},
                       {"bottom", decoded.bottom}});
  }
  json keys = json::array();
  for (const ReadRemappedKey& key : file.remappedKeys) {
    json codes = json::array();
    for (std::uint8_t code : key.codes)
      codes.push_back(Hex2(code));
    keys.push_back({{"key", KeyJson(key.slot)},
                    {"legend", ToUtf8(PrintedLegend(LayoutCatalogue::Legend(layout, key.slot)))},
                    {"codes", codes},
                    {"combination", key.combination},
                    {"text", ToUtf8(key.text)}});
  }
  return {{"file", options.path},
          {"size", file.fileSize},
          {"magic", Magic(file)},
          {"vendorRecords", file.vendorRecords},
          {"otherRecords", file.otherRecords},
          {"remappedKeyCount", file.remappedKeyCount},
          {"bluetoothName", ToUtf8(file.bluetoothName)},
          {"bluetoothNameLength", file.bluetoothNameLength},
          {"records", records},
          {"layout", ToUtf8(LayoutCatalogue::Name(layout))},
          {"remappedKeys", keys},
          {"problems", Problems(file)}};
}

int Show(Cli& cli, const ShowOptions& options) {
  // Checked before the file is read, so a wrong name returns kExitUsage whatever the state of the
  // file.
  const std::optional<int> layout = FindLayoutOrExplain(options.layoutName, cli);
  if (!layout) return kExitUsage;
  const std::optional<LayoutConfigBytes> read = LoadFile(options.path, cli);
  if (!read) return kExitFailure;
  // The bytes stop one past a full configuration, so the true size is handed over separately: for
  // a 10000-byte file it is 10000 while |bytes| holds 4097.
  const LayoutFileContents file =
      ReadLayoutFile(read->bytes, *layout, static_cast<std::size_t>(read->fileSize));
  if (options.json) {
    cli.PrintJson(ToJson(options, *layout, file));
  } else {
    PrintText(options, *layout, file, cli.context().out);
  }
  // Judged after printing, so a damaged file still gives its whole description and then a failure
  // status.
  return file.problems.empty() ? kExitOk : kExitFailure;
}

}  // namespace

void AddLayoutShowCommand(Cli& cli, CLI::App& layout) {
  CLI::App* show = layout.add_subcommand(
      "show",
      "Describes a layout configuration file.\n"
      "It shows the header, the 112 key records and the\n"
      "remapped keys with their codes and texts under a layout. Keys are named by the number "
      "printed beside them in the layout dialog (1-111), the marker by 'marker'; --json calls "
      "that field \"key\". Damage is described; the exit status is then 1.");
  // CLI11 keeps references into this struct and fills them when the command line is parsed; the
  // action's copy of the pointer keeps it alive after this function returns.
  auto options = std::make_shared<ShowOptions>();
  show->add_option("FILE", options->path, "the layout configuration file")->required();
  show->add_option("--layout", options->layoutName, "the layout the keys are named under")
      ->type_name(kLayoutTypeName)
      ->capture_default_str();
  show->add_flag("--json", options->json, "print one JSON object instead of text");
  cli.SetAction(*show, [&cli, options] { return Show(cli, *options); });
}

}  // namespace quellmark::cli
