// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/AssignmentEditing.h"

#include <stdexcept>
#include <string>

#include "layout/LayoutCatalogue.h"
#include "layout/LayoutDocument.h"
#include "layout/LegendText.h"

namespace quellmark {

// Builds the code lists of the keys in a document. Appending writes a code, its count and its
// display text together, so that the three stay in step; reloading clears everything and then
// appends each eligible key to itself.
bool AppendKeyToAssignment(LayoutDocument& document, KeySlot key, KeySlot source) {
  if (!IsValidSlot(key) || !IsValidSlot(source)) {
    throw std::out_of_range("key slots must be 0-111");
  }
  KeyAssignments& assignments = document.assignments;
  const std::size_t k = static_cast<std::size_t>(key);
  std::uint8_t& count = assignments.assignedCount[k];
  if (count >= kMaxCodesPerKey) return false;
  // The old count is the index of the first free place, so the code is stored before the count
  // goes up.
  assignments.assignedCodes[k][count] = CodeOfSlot(document.records, source);
  ++count;
  assignments.assignmentText[k] += FormatAssignmentEntry(document.selectedLayout, source);
  return true;
}

void ReloadKeyAssignments(LayoutDocument& document) {
  ClearKeyAssignments(document.assignments);
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (LayoutCatalogue::Kind(slot) == SlotKind::kVendorFunction) continue;
    AppendKeyToAssignment(document, slot, slot);
  }
}

}  // namespace quellmark
