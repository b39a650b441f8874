// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/KeyGridNeighbour.h"

#include <cstdlib>
#include <limits>

#include "layout/LayoutCatalogue.h"

namespace quellmark {
namespace {

// Finds the key an arrow press leads to, using the rows and boxes of the Model grid. NeighbourKey
// hands Left and Right to AlongRow, and for Up and Down asks UnderOrNearest row by row until one
// has a usable key. Both scan all slots, compare doubled centres and leave it to the caller's
// predicate which keys count.
constexpr int kTopRow = 1;
constexpr int kBottomRow = 6;

// Twice the centre, so that odd widths stay whole.
int DoubleCentre(KeySlot slot) {
  const ModelGridBox box = LayoutCatalogue::ModelGridPosition(slot);
  // A box at x 10 with width 23 gives 43, which stands for the centre 21.5.
  return 2 * box.x + box.width;
}

std::optional<KeySlot> AlongRow(KeySlot from, int row, bool right,
                                const std::function<bool(KeySlot)>& usable) {
  const int origin = DoubleCentre(from);
  std::optional<KeySlot> best;
  int bestDistance = std::numeric_limits<int>::max();
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    // Row() is optional; a slot without a row equals no row number and is skipped.
    if (slot == from || LayoutCatalogue::Row(slot) != row || !usable(slot)) continue;
    // Measured in the direction of travel, so keys on the other side come out negative and drop
    // out below.
    const int distance = right ? DoubleCentre(slot) - origin : origin - DoubleCentre(slot);
    if (distance > 0 && distance < bestDistance) {
      bestDistance = distance;
      best = slot;
    }
  }
  return best;
}

// The usable key of |row| whose box holds |doubleCentre|, else the one whose centre is nearest.
std::optional<KeySlot> UnderOrNearest(int row, int doubleCentre,
                                      const std::function<bool(KeySlot)>& usable) {
  std::optional<KeySlot> best;
  int bestDistance = std::numeric_limits<int>::max();
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (LayoutCatalogue::Row(slot) != row || !usable(slot)) continue;
    const ModelGridBox box = LayoutCatalogue::ModelGridPosition(slot);
    // The right edge is excluded, so a centre on the border of two touching boxes belongs to the
    // right one. A box at 10 with width 20 holds the doubled centres 20 to 59.
    if (doubleCentre >= 2 * box.x && doubleCentre < 2 * (box.x + box.width)) return slot;
    const int distance = std::abs(DoubleCentre(slot) - doubleCentre);
    // On a tie the lower slot stays.
    if (distance < bestDistance) {
      bestDistance = distance;
      best = slot;
    }
  }
  return best;
}

}  // namespace

std::optional<KeySlot> NeighbourKey(KeySlot from, ArrowKey arrow,
                                    const std::function<bool(KeySlot)>& usable) {
  const std::optional<int> row = LayoutCatalogue::Row(from);
  if (!row) return std::nullopt;
  switch (arrow) {
    case ArrowKey::kLeft:
    case ArrowKey::kRight:
      return AlongRow(from, *row, arrow == ArrowKey::kRight, usable);
    case ArrowKey::kUp:
    case ArrowKey::kDown:
      break;
  }
  const int step = arrow == ArrowKey::kUp ? -1 : 1;
  // A row with no usable key is passed over.
  for (int next = *row + step; next >= kTopRow && next <= kBottomRow; next += step) {
    if (const std::optional<KeySlot> found = UnderOrNearest(next, DoubleCentre(from), usable))
      return found;
  }
  return std::nullopt;
}

}  // namespace quellmark
