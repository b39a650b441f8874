// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/KeyGeometry.h"

#include <stdexcept>
#include <string>

namespace quellmark {
namespace {

// Looks up the rectangle of a key in kGeometryRows and proves that table complete while compiling.
// The lookup relies on this check, which fails the build on a missing, repeated or misplaced slot.
constexpr bool EverySlotHasOneRectangle() {
  std::array<int, kSlotCount> seen{};
  for (const GeometryRow& row : kGeometryRows) {
    for (std::size_t i = 0; i < row.keyCount; ++i) {
      // The range test must come first, since the slot indexes seen below.
      if (!IsValidSlot(row.keySlots[i]) || row.keySlots[i] == kMarkerSlot) return false;
      if (row.field != KeyFieldOfSlot(row.keySlots[i])) return false;
      ++seen[static_cast<std::size_t>(row.keySlots[i])];
      if (row.edges[i] >= row.edges[i + 1]) return false;
    }
  }
  for (KeySlot slot = 0; slot < kMarkerSlot; ++slot) {
    if (seen[static_cast<std::size_t>(slot)] != 1) return false;
  }
  return true;
}
static_assert(EverySlotHasOneRectangle(),
              "slots 0-110 lie in exactly one row of their key field, edges rise");

}  // namespace

KeyRectangle BuiltRectangleOfSlot(KeySlot slot) {
  if (slot == kMarkerSlot) return kMarkerRectangle;
  for (const GeometryRow& row : kGeometryRows) {
    for (std::size_t i = 0; i < row.keyCount; ++i) {
      if (row.keySlots[i] == slot) {
        // Neighbours share an edge: slot 1 runs from edges[1] = 465 to edges[2] = 848.
        return KeyRectangle{row.field, row.edges[i], row.top, row.edges[i + 1], row.bottom};
      }
    }
  }
  // Slots 0-110 are all found above, so only a number outside 0-111 gets here.
  throw std::out_of_range("key slot " + std::to_string(slot) + " is not 0-111");
}

}  // namespace quellmark
