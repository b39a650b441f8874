#include "layout/AssignmentPacking.h"

#include <algorithm>
#include <array>
#include <optional>

#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LegendText.h"
#include "layout/RemapData.h"

namespace quellmark {

PackResult PackAssignments() {
  PackResult result;
  std::array<RemapEntry, kSlotCount> entries{};
  std::size_t entryCount = 0;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const std::size_t key = static_cast<std::size_t>(slot);
    const int count = g_assignedCount[key];
    if (count == 0) continue;
    if (count > kMaxCodesPerKey) {
      result.status = PackStatus::kTooManyCodes;
      result.keyWithTooManyCodes = slot;
      return result;
    }
    entries[entryCount++] =
        RemapEntry{CodeOfSlot(slot), g_combinationFlag[key] != 0,
                   std::span<const std::uint8_t>(g_assignedCodes[key].data(),
                                                 static_cast<std::size_t>(count))};
  }
  const std::span<const RemapEntry> remapped(entries.data(), entryCount);
  result.remappedKeys = static_cast<int>(entryCount);
  result.bytesNeeded = RemapDataSize(remapped);
  if (result.remappedKeys > kMaxRemappedKeys) {
    result.status = PackStatus::kTooManyKeys;
    return result;
  }
  if (result.bytesNeeded > kDataAreaSize) {
    result.status = PackStatus::kDataAreaFull;
    return result;
  }

  // The bit follows this configuration: a key that lost its codes since an earlier pack loses it.
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    KeyRecord& record =
        g_keyRecords[static_cast<std::size_t>(g_slotRecord[static_cast<std::size_t>(slot)])];
    const bool hasCodes = g_assignedCount[static_cast<std::size_t>(slot)] != 0;
    record.panel = static_cast<std::uint8_t>(hasCodes ? (record.panel | kRemappedBit)
                                                      : (record.panel & kKeyFieldMask));
  }
  g_layoutConfigImage[kRemappedKeyCountOffset] = static_cast<std::uint8_t>(entryCount);
  StoreKeyRecords();
  WriteRemapData(remapped, std::span<std::uint8_t, kDataAreaSize>(
                               &g_layoutConfigImage[kDataAreaOffset], kDataAreaSize));
  return result;
}

std::string DescribePackResult(const PackResult& result) {
  switch (result.status) {
    case PackStatus::kPacked:
      return {};
    case PackStatus::kTooManyCodes:
      return "Key " + std::to_string(result.keyWithTooManyCodes) + " has more than " +
             std::to_string(kMaxCodesPerKey) + " codes.";
    case PackStatus::kTooManyKeys:
      return std::to_string(result.remappedKeys) + " keys are remapped; the configuration holds " +
             std::to_string(kMaxRemappedKeys) + " at most.";
    case PackStatus::kDataAreaFull:
      return "The remapped keys need " + std::to_string(result.bytesNeeded) +
             " bytes; the configuration holds " + std::to_string(kDataAreaSize) +
             ". Remove some codes and try again.";
  }
  return {};
}

namespace {

// Which key each code names under the current records, looked up once per unpack rather than
// once per code.
struct CodeLookup {
  std::array<std::optional<KeySlot>, 256> keyOfCode{};          // vendor functions left out
  std::array<std::optional<KeySlot>, 256> remappedKeyOfCode{};  // vendor functions included
  std::array<std::optional<std::u16string>, kSlotCount> entries{};

  // Walking the slots backwards leaves the first slot of each code in the tables, as KeyOfCode
  // and RemappedKeyOfCode find it.
  CodeLookup() {
    for (KeySlot slot = kSlotCount - 1; slot >= 0; --slot) {
      const std::uint8_t code = CodeOfSlot(slot);
      remappedKeyOfCode[code] = slot;
      if (LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction) keyOfCode[code] = slot;
    }
  }

  const std::u16string& Entry(KeySlot slot) {
    std::optional<std::u16string>& entry = entries[static_cast<std::size_t>(slot)];
    if (!entry) entry = FormatAssignmentEntry(slot);
    return *entry;
  }
};

}  // namespace

UnpackReport UnpackAssignments() {
  UnpackReport report;
  const DecodedRemapData data = DecodeRemapData(g_layoutConfigImage);
  report.declaredKeys = data.declaredKeyCount;
  report.headersRead = static_cast<int>(data.headers.size());

  CodeLookup lookup;
  std::array<bool, kSlotCount> loaded{};
  for (const DecodedRemapHeader& header : data.headers) {
    if (static_cast<int>(header.codes.size()) < header.declaredCount) ++report.listsCut;
    const std::optional<KeySlot> key = lookup.remappedKeyOfCode[header.code];
    if (!key) {
      ++report.headersWithoutKey;
      continue;
    }
    const std::size_t k = static_cast<std::size_t>(*key);
    const std::size_t count =
        std::min(header.codes.size(), static_cast<std::size_t>(kMaxCodesPerKey));
    if (header.codes.size() > count) ++report.countsCut;
    if (loaded[k]) ++report.keysNamedAgain;
    loaded[k] = true;
    ++report.keysLoaded;

    // The key's codes and text are replaced, never mixed with what it had.
    g_assignedCodes[k].fill(0);
    std::copy_n(header.codes.begin(), count, g_assignedCodes[k].begin());
    g_assignedCount[k] = static_cast<std::uint8_t>(count);
    g_combinationFlag[k] = header.combination ? 1 : 0;
    g_assignmentText[k].clear();
    for (std::size_t i = 0; i < count; ++i) {
      if (const std::optional<KeySlot> source = lookup.keyOfCode[g_assignedCodes[k][i]]) {
        g_assignmentText[k] += lookup.Entry(*source);
      }
    }
  }
  return report;
}

}  // namespace quellmark
