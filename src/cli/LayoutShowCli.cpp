// quellmarkctl layout show: what a layout configuration file holds, and what is wrong with it.
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "cli/LayoutCli.h"
#include "layout/AssignmentPacking.h"
#include "layout/DeviceNames.h"
#include "layout/KeyAssignments.h"
#include "layout/KeyRecord.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutEditor.h"
#include "layout/LayoutEditorState.h"
#include "layout/RecordOrder.h"
#include "util/LittleEndian.h"

namespace quellmark::cli {
namespace {

// Prints a layout configuration's header, key records and remapped keys as text, followed by a
// list of what is wrong with it. RunLayoutShow parses the arguments, loads up to 4096 bytes into a
// zeroed image and passes them through a LayoutEditor. The magic number, counts and records are
// printed straight from the image, but the Bluetooth name and the remapped keys come from shared
// editor state, so the printing must follow Open, LoadBytes and Unpack. A problem found in the
// bytes does not stop the printing; it changes the exit status.
struct LoadedFile {
  LayoutConfigImage image{};  // the file's bytes, zero past its end
  std::uintmax_t size = 0;
};

std::optional<LoadedFile> LoadFile(const std::string& path, CliContext& context) {
  std::error_code error;
  LoadedFile loaded;
  // Opening a directory as a stream can succeed on Linux and fail only when it is read, so
  // directories are turned away first.
  if (std::filesystem::is_directory(path, error)) {
    context.err << "quellmarkctl: " << path << " is a directory\n";
    return std::nullopt;
  }
  loaded.size = std::filesystem::file_size(path, error);
  std::ifstream file(path, std::ios::binary);
  if (error || !file) {
    context.err << "quellmarkctl: cannot read " << path
                << (error ? ": " + error.message() : std::string()) << "\n";
    return std::nullopt;
  }
  // A short read is accepted: with a 4000-byte file the last 96 bytes keep their zeros, and
  // HeaderProblems reports the length from |size|.
  file.read(reinterpret_cast<char*>(loaded.image.data()),
            static_cast<std::streamsize>(loaded.image.size()));
  return loaded;
}

// The lowest byte comes first: 34 12 CD AB in the file reads as 0xABCD1234.
std::uint32_t Magic(const LayoutConfigImage& image) {
  return GetLittleEndian32(std::span(image).subspan<kMagicOffset, 4>());
}

std::string Hex8(std::uint32_t value) {
  std::ostringstream text;
  // setw covers just the next output, the number, so the 0x prefix does not count towards the
  // eight digits: 0x1234 gives 0x00001234.
  text << "0x" << std::hex << std::uppercase << std::setw(8) << std::setfill('0') << value;
  return text.str();
}

std::vector<std::string> HeaderProblems(const LoadedFile& file) {
  std::vector<std::string> problems;
  const LayoutConfigImage& image = file.image;
  if (file.size < kLayoutConfigImageSize) {
    problems.push_back("the file has " + std::to_string(file.size) + " bytes of 4096; the rest " +
                       "is shown as 0");
  } else if (file.size > kLayoutConfigImageSize) {
    problems.push_back("the file has " + std::to_string(file.size) +
                       " bytes; only the first 4096 are a layout configuration");
  }
  if (Magic(image) != kLayoutConfigMagic) {
    problems.push_back("the magic number is " + Hex8(Magic(image)) + ", not 0xABCD1234");
  }
  // PrintRecords walks kSlotCount records whatever these two bytes say, so a wrong count is
  // reported here without changing the table.
  if (image[kVendorRecordCountOffset] != 8 || image[kOtherRecordCountOffset] != 104) {
    problems.push_back("the record counts are " + std::to_string(image[kVendorRecordCountOffset]) +
                       " and " + std::to_string(image[kOtherRecordCountOffset]) +
                       ", not 8 and 104");
  }
  if (image[kBluetoothNameLengthOffset] > kDeviceNameSize) {
    problems.push_back("the Bluetooth name length is " +
                       std::to_string(image[kBluetoothNameLengthOffset]) + ", above 16");
  }
  return problems;
}

std::vector<std::string> UnpackProblems(const UnpackReport& report, const std::string& layout) {
  std::vector<std::string> problems;
  // With 110 keys declared and 104 headers read, the surplus is reported here; equal numbers mean
  // that no header was left out.
  if (report.declaredKeys > report.headersRead) {
    problems.push_back("n is " + std::to_string(report.declaredKeys) +
                       "; at most 104 keys are remapped, so only 104 headers were read");
  }
  if (report.headersWithoutKey > 0) {
    problems.push_back(std::to_string(report.headersWithoutKey) +
                       " remap header(s) name a code that no key sends under " + layout +
                       "; skipped with their codes");
  }
  if (report.countsCut > 0) {
    problems.push_back(std::to_string(report.countsCut) +
                       " key(s) have more than 32 codes; the first 32 were kept");
  }
  if (report.listsCut > 0) {
    problems.push_back(std::to_string(report.listsCut) +
                       " code list(s) run past the end of the file; cut there");
  }
  if (report.keysNamedAgain > 0) {
    problems.push_back(std::to_string(report.keysNamedAgain) +
                       " remap header(s) name a key that an earlier header named; the later "
                       "one counts");
  }
  return problems;
}

void PrintHeader(const LayoutConfigImage& image, CliContext& context) {
  // int{} makes a byte print as a number; streamed as it is, a std::uint8_t would come out as a
  // character.
  context.out << "Magic:           " << Hex8(Magic(image)) << "\n"
              << "Vendor records:  " << int{image[kVendorRecordCountOffset]} << "\n"
              << "Other records:   " << int{image[kOtherRecordCountOffset]} << "\n"
              << "Remapped keys:   " << int{image[kRemappedKeyCountOffset]} << "\n"
              << "Bluetooth name:  \"" << ToUtf8(GetBluetoothName()) << "\" (length "
              << int{image[kBluetoothNameLengthOffset]} << ")\n";
}

void PrintRecords(const LayoutConfigImage& image, CliContext& context) {
  context.out << "\nRecords:\nrecord\tslot\tpanel\tremapped\tcode\tleft\ttop\tright\tbottom\n";
  for (int record = 0; record < kSlotCount; ++record) {
    // Records lie back to back from kKeyRecordsOffset, so the index times kKeyRecordSize finds
    // one. SlotOfRecord turns that position into the slot number that PrintRemappedKeys also
    // prints.
    const KeyRecord decoded = DecodeKeyRecord(std::span<const std::uint8_t, kKeyRecordSize>(
        &image[kKeyRecordsOffset + static_cast<std::size_t>(record) * kKeyRecordSize],
        kKeyRecordSize));
    // One decoded field carries both the panel, under kKeyFieldMask, and the remapped mark,
    // kRemappedBit, so it is split into two columns.
    context.out << record << "\t" << SlotOfRecord(record) << "\t" << (decoded.panel & kKeyFieldMask)
                << "\t" << ((decoded.panel & kRemappedBit) != 0 ? "yes" : "no") << "\t"
                << Hex2(decoded.code) << "\t" << decoded.left << "\t" << decoded.top << "\t"
                << decoded.right << "\t" << decoded.bottom << "\n";
  }
}

void PrintRemappedKeys(int layout, CliContext& context) {
  context.out << "\nRemapped keys under " << ToUtf8(LayoutCatalogue::Name(layout)) << ":\n";
  bool any = false;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t key = static_cast<std::size_t>(slot);
    // A key with the combination flag but no codes is still listed; one with neither is passed
    // over.
    if (g_assignedCount[key] == 0 && g_combinationFlag[key] == 0) continue;
    any = true;
    context.out << "slot " << slot << " \"" << EscapeLegend(LayoutCatalogue::Legend(layout, slot))
                << "\":";
    for (int i = 0; i < g_assignedCount[key]; ++i)
      context.out << " " << Hex2(g_assignedCodes[key][static_cast<std::size_t>(i)]);
    context.out << (g_combinationFlag[key] != 0 ? "  (key combination)" : "") << "\t"
                << EscapeLegend(g_assignmentText[key]) << "\n";
  }
  if (!any) context.out << "none\n";
}

}  // namespace

int RunLayoutShow(const std::vector<std::string>& args, CliContext& context) {
  std::optional<std::string> path;
  std::string layoutName(ToUtf8(LayoutCatalogue::kDefaultLayoutName));
  for (std::size_t i = 0; i < args.size(); ++i) {
    const OptionWord word = SplitOptionWord(args[i]);
    if (word.option == "--layout") {
      if (word.inlineValue) {
        layoutName = *word.inlineValue;
      } else if (i + 1 < args.size()) {
        // Takes the next word as the name and steps over it, so the loop does not take it for the
        // path: in --layout NAME FILE, |i| goes from 0 to 1 here and then on to 2.
        layoutName = args[++i];
      } else {
        context.err << "quellmarkctl: layout show: --layout needs a name\n";
        return kExitUsage;
      }
    } else if (!path && !args[i].starts_with("-")) {
      path = args[i];
    } else {
      context.err << "quellmarkctl: layout show: unexpected argument '" << args[i] << "'\n";
      return kExitUsage;
    }
  }
  if (!path) {
    context.err << "quellmarkctl: layout show: which FILE?\n";
    return kExitUsage;
  }
  // Resolved before the file is opened, so a mistyped layout is a usage error even when the file
  // is missing too.
  const std::optional<int> layout = FindLayoutOrExplain(layoutName, context);
  if (!layout) return kExitUsage;
  const std::optional<LoadedFile> file = LoadFile(*path, context);
  if (!file) return kExitFailure;

  // As the layout dialog loads a file: the records follow the layout, then the keys are unpacked.
  ResetLayoutEditorState();
  LayoutEditor editor;
  editor.Open(*layout);
  editor.LoadBytes(file->image);
  // Must come before PrintRemappedKeys, which reads the g_ arrays; the report carries the tallies
  // that UnpackProblems puts into words.
  const UnpackReport report = editor.Unpack();

  context.out << "File:            " << *path << " (" << file->size << " bytes)\n";
  PrintHeader(file->image, context);
  PrintRecords(file->image, context);
  PrintRemappedKeys(*layout, context);

  std::vector<std::string> problems = HeaderProblems(*file);
  for (std::string& problem : UnpackProblems(report, layoutName))
    problems.push_back(problem);
  if (problems.empty()) return kExitOk;
  context.out << "\nProblems:\n";
  for (const std::string& problem : problems)
    context.out << "- " << problem << "\n";
  // The whole description has been printed by now; the failure status tells a script that damage
  // was found.
  return kExitFailure;
}

}  // namespace quellmark::cli
