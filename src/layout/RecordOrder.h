// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>

#include "layout/KeySlot.h"
#include "layout/SlotTable.h"

namespace quellmark {

using SlotRecordTable = std::array<int, kSlotCount>;

// Records put the vendor-function slots first, in slot order, then every other slot in slot
// order: slots 72, 75-81 are records 0-7, slots 0-71 records 8-79, 73 and 74 records 80 and 81,
// slots 82-111 keep their number.
constexpr SlotRecordTable MakeSlotRecordTable() {
  SlotRecordTable recordOfSlot{};
  int next = 0;
  for (const SlotRow& row : kSlotTable) {
    if (row.kind == SlotKind::kVendorFunction)
      recordOfSlot[static_cast<std::size_t>(row.slot)] = next++;
  }
  for (const SlotRow& row : kSlotTable) {
    if (row.kind != SlotKind::kVendorFunction)
      recordOfSlot[static_cast<std::size_t>(row.slot)] = next++;
  }
  return recordOfSlot;
}

inline constexpr SlotRecordTable kSlotRecordOrder = MakeSlotRecordTable();

constexpr int VendorRecordCount() {
  int count = 0;
  for (const SlotRow& row : kSlotTable)
    count += row.kind == SlotKind::kVendorFunction ? 1 : 0;
  return count;
}

// The slot whose record stands at |record|.
constexpr KeySlot SlotOfRecord(int record) {
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (kSlotRecordOrder[static_cast<std::size_t>(slot)] == record) return slot;
  }
  return -1;
}

}  // namespace quellmark
