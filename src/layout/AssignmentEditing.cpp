#include "layout/AssignmentEditing.h"

#include <stdexcept>
#include <string>

#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LegendText.h"

namespace quellmark {

bool AppendKeyToAssignment(KeySlot key, KeySlot source) {
  if (!IsValidSlot(key) || !IsValidSlot(source)) {
    throw std::out_of_range("key slots must be 0-111");
  }
  const std::size_t k = static_cast<std::size_t>(key);
  if (g_assignedCount[k] >= kMaxCodesPerKey) return false;
  g_assignedCodes[k][g_assignedCount[k]] = CodeOfSlot(source);
  ++g_assignedCount[k];
  g_assignmentText[k] += FormatAssignmentEntry(source);
  return true;
}

void ReloadKeyAssignments() {
  ClearKeyAssignments();
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (LayoutCatalogue::Kind(slot) == SlotKind::kVendorFunction) continue;
    AppendKeyToAssignment(slot, slot);
  }
}

}  // namespace quellmark
