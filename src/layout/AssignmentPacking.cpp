// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/AssignmentPacking.h"

#include <QtGlobal>
#include <algorithm>
#include <array>
#include <optional>

#include "layout/KeyNaming.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutDocument.h"
#include "layout/LegendText.h"
#include "layout/RemapData.h"

namespace quellmark {

// Moves key assignments between the editable document and its binary configuration image. Packing
// gathers the keys that have codes, checks the limits, and only then updates the records and the
// image. Unpacking decodes the image and maps its codes back to keys through the document's
// current records, so those must match the image beforehand. Problems are returned as a status or
// as counters, not thrown.
PackResult PackAssignments(LayoutDocument& document) {
  const KeyAssignments& assignments = document.assignments;
  PackResult result;
  // One place per slot, so the array cannot overflow. The entries hold spans into the document's
  // code lists rather than copies, so those lists must not change until WriteRemapData has run.
  std::array<RemapEntry, kSlotCount> entries{};
  std::size_t entryCount = 0;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t key = static_cast<std::size_t>(slot);
    const int count = assignments.assignedCount[key];
    if (count == 0) continue;
    // Checked before the span is built, since a larger count would reach past the end of the key's
    // list. The first such key is the one reported.
    if (count > kMaxCodesPerKey) {
      result.status = PackStatus::kTooManyCodes;
      result.keyWithTooManyCodes = slot;
      return result;
    }
    entries[entryCount++] =
        RemapEntry{CodeOfSlot(document.records, slot), assignments.combinationFlag[key] != 0,
                   std::span<const std::uint8_t>(assignments.assignedCodes[key].data(),
                                                 static_cast<std::size_t>(count))};
  }
  const std::span<const RemapEntry> remapped(entries.data(), entryCount);
  // Both totals are stored before the limits are checked, because DescribePackResult quotes them
  // in its messages.
  result.remappedKeys = static_cast<int>(entryCount);
  result.bytesNeeded = RemapDataSize(remapped);
  if (result.remappedKeys > kMaxRemappedKeys) {
    result.status = PackStatus::kTooManyKeys;
    return result;
  }
  // The last check before the first write: a pack that fails at any of the three limits leaves the
  // document's records and image as they were.
  if (result.bytesNeeded > kDataAreaSize) {
    result.status = PackStatus::kDataAreaFull;
    return result;
  }

  // The bit follows this configuration: a key that lost its codes since an earlier pack loses it.
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    KeyRecord& record = document.records.OfSlot(slot);
    const bool hasCodes = assignments.assignedCount[static_cast<std::size_t>(slot)] != 0;
    record.panel = static_cast<std::uint8_t>(hasCodes ? (record.panel | kRemappedBit)
                                                      : (record.panel & kKeyFieldMask));
  }
  LayoutConfigImage& image = document.image;
  image[kRemappedKeyCountOffset] = static_cast<std::uint8_t>(entryCount);
  // Has to follow the loop above, or the image would get the records with their earlier remapped
  // bits.
  StoreKeyRecords(document.records, image);
  WriteRemapData(remapped,
                 std::span<std::uint8_t, kDataAreaSize>(&image[kDataAreaOffset], kDataAreaSize));
  return result;
}

TranslatableText DescribePackResult(const PackResult& result) {
  // The order of the Arg calls follows the markers: the actual number first, then the limit. A
  // successful pack gives an empty text.
  switch (result.status) {
    case PackStatus::kPacked:
      return {};
    case PackStatus::kTooManyCodes:
      return TranslatableText("LayoutTexts",
                              QT_TRANSLATE_NOOP("LayoutTexts", "Key %1 has more than %2 codes."))
          .Arg(KeyNumberText(result.keyWithTooManyCodes))
          .Arg(kMaxCodesPerKey);
    case PackStatus::kTooManyKeys:
      return TranslatableText(
                 "LayoutTexts",
                 QT_TRANSLATE_NOOP("LayoutTexts",
                                   "%1 keys are remapped; the configuration holds %2 at most."))
          .Arg(result.remappedKeys)
          .Arg(kMaxRemappedKeys);
    case PackStatus::kDataAreaFull:
      return TranslatableText("LayoutTexts",
                              QT_TRANSLATE_NOOP("LayoutTexts",
                                                "The remapped keys need %1 bytes; the "
                                                "configuration holds %2. Remove some codes and "
                                                "try again."))
          .Arg(result.bytesNeeded)
          .Arg(kDataAreaSize);
  }
  return {};
}

namespace {

// Which key each code names under the document's records, looked up once per unpack rather
// than once per code.
struct CodeLookup {
  int layout = 0;                                               // whose legends make the entries
  // The two tables serve different sides: a header may name a vendor function as the key being
  // remapped, but the codes in its list are looked up without them. A code is one byte, hence 256
  // places.
  std::array<std::optional<KeySlot>, 256> keyOfCode{};          // vendor functions left out
  std::array<std::optional<KeySlot>, 256> remappedKeyOfCode{};  // vendor functions included
  std::array<std::optional<std::u16string>, kSlotCount> entries{};

  // Walking the slots backwards leaves the first slot of each code in the tables, as KeyOfCode
  // and RemappedKeyOfCode find it.
  explicit CodeLookup(const LayoutDocument& document) : layout(document.selectedLayout) {
    for (KeySlot slot = kSlotCount - 1; slot >= 0; --slot) {
      const std::uint8_t code = CodeOfSlot(document.records, slot);
      // If slots 5 and 9 share a code, 9 is entered first and then overwritten by 5.
      remappedKeyOfCode[code] = slot;
      if (LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction) keyOfCode[code] = slot;
    }
  }

  const std::u16string& Entry(KeySlot slot) {
    std::optional<std::u16string>& entry = entries[static_cast<std::size_t>(slot)];
    // Formatted on first use and kept, as the same key may occur in many lists. The returned
    // reference stays valid as long as the lookup, since the array does not move.
    if (!entry) entry = FormatAssignmentEntry(layout, slot);
    return *entry;
  }
};

}  // namespace

// Loads the keys that the image names and leaves the assignments of others untouched, so a caller
// that wants only the image's contents has to clear them first.
UnpackReport UnpackAssignments(LayoutDocument& document) {
  KeyAssignments& assignments = document.assignments;
  UnpackReport report;
  const DecodedRemapData data = DecodeRemapData(document.image);
  report.declaredKeys = data.declaredKeyCount;
  report.headersRead = static_cast<int>(data.headers.size());

  CodeLookup lookup(document);
  std::array<bool, kSlotCount> loaded{};
  for (const DecodedRemapHeader& header : data.headers) {
    // Fewer codes were decoded than the header declares. Those present are still loaded.
    if (static_cast<int>(header.codes.size()) < header.declaredCount) ++report.listsCut;
    const std::optional<KeySlot> key = lookup.remappedKeyOfCode[header.code];
    if (!key) {
      ++report.headersWithoutKey;
      continue;
    }
    const std::size_t k = static_cast<std::size_t>(*key);
    // With a limit of 32, a list of 40 codes keeps its first 32 and is counted in countsCut.
    const std::size_t count =
        std::min(header.codes.size(), static_cast<std::size_t>(kMaxCodesPerKey));
    if (header.codes.size() > count) ++report.countsCut;
    // The last header for a key wins. keysLoaded counts headers applied, not distinct keys: two
    // headers for one key give keysLoaded 2 and keysNamedAgain 1.
    if (loaded[k]) ++report.keysNamedAgain;
    loaded[k] = true;
    ++report.keysLoaded;

    // The key's codes and text are replaced, never mixed with what it had.
    AssignedCodeList& codes = assignments.assignedCodes[k];
    // Zeroing the whole list first keeps codes of a longer earlier list from lingering behind the
    // new ones.
    codes.fill(0);
    std::copy_n(header.codes.begin(), count, codes.begin());
    assignments.assignedCount[k] = static_cast<std::uint8_t>(count);
    assignments.combinationFlag[k] = header.combination ? 1 : 0;
    std::u16string& text = assignments.assignmentText[k];
    text.clear();
    for (std::size_t i = 0; i < count; ++i) {
      // A code that no ordinary key has stays in the list and in the count but adds nothing to the
      // text, so the text can show fewer entries than the key has codes.
      if (const std::optional<KeySlot> source = lookup.keyOfCode[codes[i]]) {
        text += lookup.Entry(*source);
      }
    }
  }
  return report;
}

}  // namespace quellmark
