// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/KeyRecords.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "layout/KeyGeometry.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutDocument.h"
#include "util/LittleEndian.h"

namespace quellmark {
namespace {

// Keeps the working key records in step with a layout and copies them into the configuration
// image. Records lie in record order, so a slot reaches its record through slotRecord.
// BuildLayoutConfigImage fills everything from the base usages; RefreshKeyRecords then changes
// codes and a few edges in the records alone, and the image follows only when StoreKeyRecords
// runs. The code lookups scan the slots in ascending order and return the first match.
std::size_t RecordIndex(const SlotRecordTable& slotRecord, KeySlot slot) {
  if (!IsValidSlot(slot))
    throw std::out_of_range("key slot " + std::to_string(slot) + " is not 0-111");
  return static_cast<std::size_t>(slotRecord[static_cast<std::size_t>(slot)]);
}

}  // namespace

KeyRecord& KeyRecordTable::OfSlot(KeySlot slot) {
  return keyRecords[RecordIndex(slotRecord, slot)];
}

const KeyRecord& KeyRecordTable::OfSlot(KeySlot slot) const {
  return keyRecords[RecordIndex(slotRecord, slot)];
}

void BuildLayoutConfigImage(LayoutDocument& document) {
  LayoutConfigImage& image = document.image;
  image.fill(0);
  // Must be set before the loop, because OfSlot finds each record through this table.
  document.records.slotRecord = kSlotRecordOrder;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const KeyRectangle rectangle = BuiltRectangleOfSlot(slot);
    document.records.OfSlot(slot) =
        KeyRecord{rectangle.field, CodeOfUsage(LayoutCatalogue::BaseUsage(slot)),
                  rectangle.left,  rectangle.top,
                  rectangle.right, rectangle.bottom};
  }
  document.selectedLayout = LayoutCatalogue::DefaultLayout();

  PutLittleEndian32(std::span(image).subspan<kMagicOffset, 4>(), kLayoutConfigMagic);
  image[kVendorRecordCountOffset] = static_cast<std::uint8_t>(VendorRecordCount());
  image[kOtherRecordCountOffset] = static_cast<std::uint8_t>(kSlotCount - VendorRecordCount());
  StoreKeyRecords(document.records, image);
}

// Leaves the image alone, so callers must run StoreKeyRecords afterwards. The panel byte, with its
// remapped bit, also stays as it is.
void RefreshKeyRecords(LayoutDocument& document, int layout) {
  KeyRecordTable& records = document.records;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    records.OfSlot(slot).code = CodeOfUsage(LayoutCatalogue::Usage(layout, slot));
  }
  const bool ansi = LayoutCatalogue::IsAnsiLayout(layout);
  const std::uint16_t shiftRight = ansi ? kAnsiShiftRightEdge : kIsoShiftRightEdge;
  // The key left of Z starts where left Shift ends, so both edges share one value. They are
  // written for either kind of layout, which undoes the edges of the layout before.
  records.OfSlot(kLeftShiftSlot).right = shiftRight;
  records.OfSlot(kSlotLeftOfZ).left = shiftRight;
  records.OfSlot(kSlotLeftOfZ).right = kLeftOfZRightEdge;
  document.selectedLayout = layout;
}

void StoreKeyRecords(const KeyRecordTable& records, LayoutConfigImage& image) {
  for (std::size_t record = 0; record < records.keyRecords.size(); ++record) {
    const KeyRecordBytes bytes = EncodeKeyRecord(records.keyRecords[record]);
    // Record 3, for example, goes to bytes 94-103 of the image: 64 + 3 * 10.
    std::copy(
        bytes.begin(), bytes.end(),
        image.begin() + static_cast<std::ptrdiff_t>(kKeyRecordsOffset + record * kKeyRecordSize));
  }
}

std::uint8_t CodeOfSlot(const KeyRecordTable& records, KeySlot slot) {
  return records.OfSlot(slot).code;
}

std::optional<KeySlot> KeyOfCode(const KeyRecordTable& records, std::uint8_t code) {
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    // Vendor codes overlap ordinary ones: usage 0xB4 is stored as 0x04, which is also the usage of
    // A. Without this test a lookup of 0x04 could return the vendor key.
    if (LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction &&
        CodeOfSlot(records, slot) == code) {
      return slot;
    }
  }
  return std::nullopt;
}

std::optional<KeySlot> RemappedKeyOfCode(const KeyRecordTable& records, std::uint8_t code) {
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (CodeOfSlot(records, slot) == code) return slot;
  }
  return std::nullopt;
}

}  // namespace quellmark
