// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/ShiftKeyArrangement.h"

#include <QWidget>

#include "layout/LayoutCatalogue.h"
#include "res/DialogBuilder.h"

namespace quellmark {
namespace {

// Measures the Model grid once and gives left Shift the same size in both grids. Only left Shift's
// position and height are read, not its width, so repeated calls give the same result.
constexpr KeySlot kLeftShift = 54;
constexpr KeySlot kLeftOfZ = 55;
constexpr KeySlot kRightOfLeftOfZ = 56;

}  // namespace

void ArrangeShiftKeys(QWidget& dialog, bool ansiLayout) {
  QWidget* modelShift = FindControl(dialog, LayoutCatalogue::ModelControlId(kLeftShift));
  QWidget* modelNext = FindControl(dialog, LayoutCatalogue::ModelControlId(kRightOfLeftOfZ));
  if (modelShift == nullptr || modelNext == nullptr) return;
  const QRect shift = modelShift->geometry();
  const QRect next = modelNext->geometry();
  const int nextRight = next.x() + next.width();
  // The narrow width leaves room for a key as wide as the next one, with 6 pixels on each side.
  // With Shift at 10 and the next key at 100, 30 wide, ANSI gives 84 and the others 48.
  const int width =
      ansiLayout ? next.x() - shift.x() - 6 : 2 * next.x() - nextRight - shift.x() - 12;
  for (KeyGrid grid : {KeyGrid::kModel, KeyGrid::kCustom}) {
    const auto id = [grid](KeySlot slot) {
      return grid == KeyGrid::kModel ? LayoutCatalogue::ModelControlId(slot)
                                     : LayoutCatalogue::CustomControlId(slot);
    };
    if (QWidget* leftOfZ = FindControl(dialog, id(kLeftOfZ))) leftOfZ->setVisible(!ansiLayout);
    if (QWidget* leftShift = FindControl(dialog, id(kLeftShift))) {
      leftShift->resize(width, shift.height());
    }
  }
}

}  // namespace quellmark
