// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutFileReading.h"

#include <QtGlobal>
#include <algorithm>

#include "layout/AssignmentPacking.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"
#include "util/HexText.h"
#include "util/LittleEndian.h"

namespace quellmark {
namespace {

// Turns raw layout bytes into a description, a list of problems and an editable document. ReadInto
// does the work for both public readers: it pads the bytes to a full image, runs a private
// LayoutEditor over it, copies out the fields, then collects problems from the header and from the
// unpack report. ReadLayoutFile returns the description and drops the document; ReadLayoutDocument
// keeps the document only if no problem was found.
TranslatableText Text(const char* source) {
  return {"LayoutTexts", source};
}
// The count travels with the text to fill %n and choose the plural form; a %1 in the same text
// still needs its own Arg.
TranslatableText Counted(const char* source, int count) {
  return {"LayoutTexts", source, count};
}

// Reads fields of the description, not raw bytes, so they must be filled first. The checks are
// independent, and one file can collect several problems.
void AddHeaderProblems(LayoutFileContents& file) {
  std::vector<TranslatableText>& problems = file.problems;
  // Exactly 4096 bytes passes; 4095 is reported as short and 4097 as too long.
  if (file.fileSize < kLayoutConfigImageSize) {
    problems.push_back(
        Text(QT_TRANSLATE_NOOP("LayoutTexts", "the file has %1 bytes of 4096")).Arg(file.fileSize));
  } else if (file.fileSize > kLayoutConfigImageSize) {
    problems.push_back(Text(QT_TRANSLATE_NOOP("LayoutTexts",
                                              "the file has %1 bytes; only the first 4096 are a "
                                              "layout configuration"))
                           .Arg(file.fileSize));
  }
  if (file.magic != kLayoutConfigMagic) {
    problems.push_back(
        Text(QT_TRANSLATE_NOOP("LayoutTexts", "the magic number is 0x%1, not 0xABCD1234"))
            .Arg(HexText(file.magic, 8)));
  }
  if (file.vendorRecords != 8 || file.otherRecords != 104) {
    problems.push_back(
        Text(QT_TRANSLATE_NOOP("LayoutTexts", "the record counts are %1 and %2, not 8 and 104"))
            .Arg(file.vendorRecords)
            .Arg(file.otherRecords));
  }
  // A length of 16 fills the name field and is accepted; 17 is the first value reported.
  if (file.bluetoothNameLength > static_cast<int>(kDeviceNameSize)) {
    problems.push_back(
        Text(QT_TRANSLATE_NOOP("LayoutTexts", "the Bluetooth name length is %1, above 16"))
            .Arg(file.bluetoothNameLength));
  }
}

// Turns each non-zero counter of the unpack report into one problem, so even damage that unpacking
// got past keeps the file from being loaded.
void AddUnpackProblems(const UnpackReport& report, int layout,
                       std::vector<TranslatableText>& problems) {
  // With n stored as 120 and 104 headers read, the text names 120.
  if (report.declaredKeys > report.headersRead) {
    problems.push_back(
        Text(QT_TRANSLATE_NOOP(
                 "LayoutTexts",
                 "n is %1; at most 104 keys are remapped, so only 104 headers were read"))
            .Arg(report.declaredKeys));
  }
  if (report.headersWithoutKey > 0) {
    // The catalogue's names are ASCII.
    std::string name;
    for (char16_t unit : LayoutCatalogue::Name(layout))
      name.push_back(static_cast<char>(unit));
    problems.push_back(Counted(QT_TRANSLATE_N_NOOP("LayoutTexts",
                                                   "%n remap header(s) name a code that no key "
                                                   "sends under %1; skipped with their codes"),
                               report.headersWithoutKey)
                           .Arg(name));
  }
  if (report.countsCut > 0) {
    problems.push_back(
        Counted(QT_TRANSLATE_N_NOOP("LayoutTexts",
                                    "%n key(s) have more than 32 codes; the first 32 were kept"),
                report.countsCut));
  }
  if (report.listsCut > 0) {
    problems.push_back(
        Counted(QT_TRANSLATE_N_NOOP("LayoutTexts",
                                    "%n code list(s) run past the end of the file; cut there"),
                report.listsCut));
  }
  if (report.keysNamedAgain > 0) {
    problems.push_back(Counted(QT_TRANSLATE_N_NOOP("LayoutTexts",
                                                   "%n remap header(s) name a key that an "
                                                   "earlier header named; the later one counts"),
                               report.keysNamedAgain));
  }
}

// Describes the file and leaves in |document| what the editor made of it.
LayoutFileContents ReadInto(std::span<const std::uint8_t> bytes, int layout, std::size_t fileSize,
                            LayoutDocument& document) {
  LayoutFileContents file;
  // The caller may pass only the start of a long file: 4097 bytes with a file size of 10000 gives
  // 10000. The larger value also covers a stated size below the bytes given.
  file.fileSize = std::max(fileSize, bytes.size());
  // The image starts zeroed, so a short file leaves zeros behind its last byte.
  std::copy_n(bytes.begin(), std::min(bytes.size(), kLayoutConfigImageSize), file.image.begin());
  const LayoutConfigImage& image = file.image;

  // As the layout dialog loads a file: the records follow the layout, then the keys are unpacked.
  LayoutEditor editor;
  // Open must come first, since it builds a catalogue image that the file then replaces.
  editor.Open(layout);
  // Passing the padded image instead of the raw bytes replaces all 4096 bytes, so no catalogue
  // bytes remain behind a short file.
  editor.LoadBytes(image);
  // Unpack makes no layout change, so the records read from the file stay in the image.
  const UnpackReport report = editor.Unpack();

  file.magic = GetLittleEndian32(std::span(image).subspan<kMagicOffset, 4>());
  file.vendorRecords = image[kVendorRecordCountOffset];
  file.otherRecords = image[kOtherRecordCountOffset];
  file.remappedKeyCount = image[kRemappedKeyCountOffset];
  file.bluetoothNameLength = image[kBluetoothNameLengthOffset];
  file.bluetoothName = editor.BluetoothName();
  for (int record = 0; record < kSlotCount; ++record) {
    file.records.push_back(DecodeKeyRecord(std::span<const std::uint8_t, kKeyRecordSize>(
        &image[kKeyRecordsOffset + static_cast<std::size_t>(record) * kKeyRecordSize],
        kKeyRecordSize)));
  }
  const KeyAssignments& assignments = editor.Document().assignments;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t key = static_cast<std::size_t>(slot);
    const int combination = assignments.combinationFlag[key];
    // A key with the combination flag but no codes is still listed.
    if (assignments.assignedCount[key] == 0 && combination == 0) continue;
    const std::span<const std::uint8_t> codes = editor.Codes(slot);
    // The codes are copied because the span points into the editor, which ends with this function.
    file.remappedKeys.push_back(ReadRemappedKey{
        slot, {codes.begin(), codes.end()}, combination != 0, assignments.assignmentText[key]});
  }
  AddHeaderProblems(file);
  AddUnpackProblems(report, layout, file.problems);
  // Handed over even when problems were found; the caller decides whether to keep it.
  document = editor.Document();
  return file;
}

}  // namespace

LayoutFileContents ReadLayoutFile(std::span<const std::uint8_t> bytes, int layout,
                                  std::size_t fileSize) {
  LayoutDocument document;
  return ReadInto(bytes, layout, fileSize, document);
}

LayoutFileRead ReadLayoutDocument(std::span<const std::uint8_t> bytes, int layout,
                                  std::size_t fileSize) {
  LayoutFileRead read;
  LayoutDocument document;
  const LayoutFileContents file = ReadInto(bytes, layout, fileSize, document);
  // One problem of any kind withholds the document, and only then is a reason set.
  if (file.problems.empty()) {
    read.document = std::move(document);
  } else {
    read.reason = JoinProblems(file.problems);
  }
  return read;
}

TranslatableText JoinProblems(const std::vector<TranslatableText>& problems) {
  return TranslatableText::Joined(problems, "; ");
}

}  // namespace quellmark
