// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "layout/KeyRecord.h"
#include "layout/KeySlot.h"
#include "layout/LayoutConfigImage.h"
#include "layout/RecordOrder.h"

namespace quellmark {

struct LayoutDocument;

// The working key records in record order, and the record index of each slot.
struct KeyRecordTable {
  std::array<KeyRecord, kSlotCount> keyRecords{};
  SlotRecordTable slotRecord = kSlotRecordOrder;

  // The record of |slot|; throws std::out_of_range for a slot outside 0-111.
  KeyRecord& OfSlot(KeySlot slot);
  const KeyRecord& OfSlot(KeySlot slot) const;
};

// Clears the image and builds the header and the records from the catalogue's base usages, with
// the key left of Z in place (the records of the default layout).
void BuildLayoutConfigImage(LayoutDocument& document);
// Sets the records' codes and the left Shift edges for a layout (0-12), and selects it.
void RefreshKeyRecords(LayoutDocument& document, int layout);
// Copies the records into the image; the header and the data area stay.
void StoreKeyRecords(const KeyRecordTable& records, LayoutConfigImage& image);

// The code a slot sends: the code byte of its record.
std::uint8_t CodeOfSlot(const KeyRecordTable& records, KeySlot slot);
// The first slot in slot order, vendor functions left out, whose code is |code|.
std::optional<KeySlot> KeyOfCode(const KeyRecordTable& records, std::uint8_t code);
// The first slot in slot order, vendor functions included, whose code is |code|: how a remap
// header names its key.
std::optional<KeySlot> RemappedKeyOfCode(const KeyRecordTable& records, std::uint8_t code);

}  // namespace quellmark
