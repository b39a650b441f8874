// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/SharedLayoutImage.h"

#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <tuple>

#include "layout/AssignmentPacking.h"
#include "layout/DeviceNames.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutEditor.h"
#include "layout/LayoutFileReading.h"
#include "layout/LegendText.h"
#include "util/HexText.h"

namespace quellmark {
namespace {

// Converts between the shared description of a layout and the full configuration image. Building
// starts from a freshly opened document, fills in each key's codes, flag and display text, packs
// them and then stores the two names. Exporting collects the remapped keys from an image, builds a
// document from them through that same function and compares the two images. Only an exact match
// yields a layout; otherwise the first differing byte decides which problem is reported.
TranslatableText ShareText(const char* source) {
  return {"LayoutTexts", source};
}

std::string LayoutNameOf(int layout) {
  return QString::fromStdU16String(std::u16string(LayoutCatalogue::Name(layout))).toStdString();
}

}  // namespace

SharedLayoutBuild BuildSharedLayout(const SharedLayout& shared) {
  SharedLayoutBuild built;
  LayoutEditor editor;
  editor.Open(shared.layout);
  LayoutDocument document = editor.Document();
  KeyAssignments& assignments = document.assignments;
  for (const SharedKey& key : shared.keys) {
    const std::size_t slot = static_cast<std::size_t>(key.key);
    // The cap keeps copy_n within kMaxCodesPerKey codes for the slot, whatever the length of the
    // list in the description.
    const std::size_t count = std::min(key.codes.size(), static_cast<std::size_t>(kMaxCodesPerKey));
    std::copy_n(key.codes.begin(), count, assignments.assignedCodes[slot].begin());
    assignments.assignedCount[slot] = static_cast<std::uint8_t>(count);
    assignments.combinationFlag[slot] = key.combination ? 1 : 0;
    for (std::size_t at = 0; at < count; ++at) {
      // A code that no key of the layout sends is still assigned above, but it adds nothing to the
      // display text.
      if (const std::optional<KeySlot> source = KeyOfCode(document.records, key.codes[at]))
        assignments.assignmentText[slot] += FormatAssignmentEntry(shared.layout, *source);
    }
  }
  // Packing works on the whole document, so it waits until the keys are all filled in. A failure
  // is placed on the line of the "keys" array, which is 0 for a layout that was not read from a
  // file.
  if (const PackResult packed = PackAssignments(document); !packed) {
    built.problem = {shared.keysLine, DescribePackResult(packed)};
    return built;
  }
  const EncodedDeviceName bluetooth = SetBluetoothName(document.image, shared.bluetoothName);
  const EncodedDeviceName usb = SetUsbName(document.usbName, shared.usbName);
  for (const auto& [name, line, encoded] :
       {std::tuple{"bluetoothName", shared.bluetoothNameLine, bluetooth},
        std::tuple{"usbName", shared.usbNameLine, usb}}) {
    // A name can pass the reader's limit of 16 UTF-16 units and still be cut here, because one
    // character may take several bytes in a code page: nine two-byte characters need 18.
    if (encoded.cut) {
      built.problem = {line, ShareText(QT_TRANSLATE_NOOP("LayoutTexts",
                                                         "\"%1\" needs more than 16 bytes in "
                                                         "this locale's code page"))
                                 .Arg(std::string(name))};
      return built;
    }
  }
  built.bluetoothNameSubstituted = bluetooth.substituted;
  built.usbNameSubstituted = usb.substituted;
  // The document is set only after the last check, since its presence is what makes the result
  // count as a success.
  built.document = std::move(document);
  return built;
}

SharedLayoutExport ShareLayoutImage(const LayoutConfigImage& image, int layout,
                                    const std::u16string& usbName) {
  SharedLayoutExport shared;
  const LayoutFileRead read = ReadLayoutDocument(image, layout);
  if (!read) {
    shared.problem = read.reason;
    return shared;
  }
  SharedLayout described;
  described.layout = layout;
  described.usbName = usbName;
  described.bluetoothName = GetBluetoothName(image);
  const KeyAssignments& assignments = read.document->assignments;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t key = static_cast<std::size_t>(slot);
    const std::size_t count = assignments.assignedCount[key];
    // No codes means the key is not remapped, and a layout file leaves such keys out.
    if (count == 0) continue;
    const AssignedCodeList& codes = assignments.assignedCodes[key];
    described.keys.push_back({slot,
                              {codes.begin(), codes.begin() + static_cast<long>(count)},
                              assignments.combinationFlag[key] != 0,
                              0});
  }

  // The promise of a layout file: built again, it gives back these very bytes.
  const SharedLayoutBuild again = BuildSharedLayout(described);
  // The description was given no line numbers, so Described returns the bare reason here.
  if (!again) {
    shared.problem = again.problem.Described();
    return shared;
  }
  const LayoutConfigImage& rebuilt = again.document->image;
  const auto differ = std::mismatch(image.begin(), image.end(), rebuilt.begin());
  if (differ.first == image.end()) {
    shared.layout = std::move(described);
    return shared;
  }
  const std::size_t offset = static_cast<std::size_t>(differ.first - image.begin());
  if (offset >= kKeyRecordsOffset && offset < kKeyRecordsOffset + kKeyRecordsSize) {
    // The records follow the layout: say which layouts they are those of.
    std::string matching;
    // The same keys and names are tried under each built-in layout, and only the record bytes are
    // compared, so a stray byte after the records does not hide a match. A layout under which the
    // build fails is passed over, and several matches are listed together.
    for (int other = 0; other < LayoutCatalogue::LayoutCount(); ++other) {
      SharedLayout otherLayout = described;
      otherLayout.layout = other;
      const SharedLayoutBuild built = BuildSharedLayout(otherLayout);
      if (built && std::equal(image.begin() + kKeyRecordsOffset,
                              image.begin() + kKeyRecordsOffset + kKeyRecordsSize,
                              built.document->image.begin() + kKeyRecordsOffset)) {
        matching += (matching.empty() ? "" : ", ") + LayoutNameOf(other);
      }
    }
    shared.problem =
        matching.empty()
            ? ShareText(QT_TRANSLATE_NOOP("LayoutTexts",
                                          "its key records are those of no built-in layout"))
            : ShareText(
                  QT_TRANSLATE_NOOP("LayoutTexts", "its key records are not those of %1 but of %2"))
                  .Arg(LayoutNameOf(layout))
                  .Arg(matching);
    return shared;
  }
  // Reached when the first difference lies outside the key records. The offset is given in
  // decimal, the two bytes in hexadecimal.
  shared.problem = ShareText(QT_TRANSLATE_NOOP("LayoutTexts",
                                               "byte %1 is 0x%2, where a layout file would "
                                               "give back 0x%3"))
                       .Arg(offset)
                       .Arg(HexText(*differ.first, 2))
                       .Arg(HexText(*differ.second, 2));
  return shared;
}

}  // namespace quellmark
