// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutFileReading.h"

#include <algorithm>

#include "layout/AssignmentPacking.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"
#include "util/HexText.h"
#include "util/LittleEndian.h"

namespace quellmark {
namespace {

void AddHeaderProblems(LayoutFileContents& file) {
  std::vector<std::string>& problems = file.problems;
  if (file.fileSize < kLayoutConfigImageSize) {
    problems.push_back("the file has " + std::to_string(file.fileSize) + " bytes of 4096");
  } else if (file.fileSize > kLayoutConfigImageSize) {
    problems.push_back("the file has " + std::to_string(file.fileSize) +
                       " bytes; only the first 4096 are a layout configuration");
  }
  if (file.magic != kLayoutConfigMagic) {
    problems.push_back("the magic number is 0x" + HexText(file.magic, 8) + ", not 0xABCD1234");
  }
  if (file.vendorRecords != 8 || file.otherRecords != 104) {
    problems.push_back("the record counts are " + std::to_string(file.vendorRecords) + " and " +
                       std::to_string(file.otherRecords) + ", not 8 and 104");
  }
  if (file.bluetoothNameLength > static_cast<int>(kDeviceNameSize)) {
    problems.push_back("the Bluetooth name length is " + std::to_string(file.bluetoothNameLength) +
                       ", above 16");
  }
}

void AddUnpackProblems(const UnpackReport& report, int layout, std::vector<std::string>& problems) {
  if (report.declaredKeys > report.headersRead) {
    problems.push_back("n is " + std::to_string(report.declaredKeys) +
                       "; at most 104 keys are remapped, so only 104 headers were read");
  }
  if (report.headersWithoutKey > 0) {
    // The catalogue's names are ASCII.
    std::string name;
    for (char16_t unit : LayoutCatalogue::Name(layout))
      name.push_back(static_cast<char>(unit));
    problems.push_back(std::to_string(report.headersWithoutKey) +
                       " remap header(s) name a code that no key sends under " + name +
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
}

// Describes the file and leaves in |document| what the editor made of it.
LayoutFileContents ReadInto(std::span<const std::uint8_t> bytes, int layout, std::size_t fileSize,
                            LayoutDocument& document) {
  LayoutFileContents file;
  file.fileSize = std::max(fileSize, bytes.size());
  std::copy_n(bytes.begin(), std::min(bytes.size(), kLayoutConfigImageSize), file.image.begin());
  const LayoutConfigImage& image = file.image;

  // As the layout dialog loads a file: the records follow the layout, then the keys are unpacked.
  LayoutEditor editor;
  editor.Open(layout);
  editor.LoadBytes(image);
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
    if (assignments.assignedCount[key] == 0 && combination == 0) continue;
    const std::span<const std::uint8_t> codes = editor.Codes(slot);
    file.remappedKeys.push_back(ReadRemappedKey{
        slot, {codes.begin(), codes.end()}, combination != 0, assignments.assignmentText[key]});
  }
  AddHeaderProblems(file);
  AddUnpackProblems(report, layout, file.problems);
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
  if (file.problems.empty()) {
    read.document = std::move(document);
  } else {
    read.reason = JoinProblems(file.problems);
  }
  return read;
}

std::string JoinProblems(const std::vector<std::string>& problems) {
  std::string joined;
  for (const std::string& problem : problems)
    joined += (joined.empty() ? "" : "; ") + problem;
  return joined;
}

}  // namespace quellmark
