// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/LayoutPicture.h"

#include <QAbstractButton>
#include <QDialog>

#include "gui/layout/LayoutKeyGrid.h"
#include "gui/layout/ShiftKeyArrangement.h"
#include "layout/LayoutCatalogue.h"
#include "res/DialogBuilder.h"

namespace quellmark {

// Builds the Model grid as real widgets in a dialog and renders that to an image. The template
// controls must become widgets first, because the legends are then set on buttons found by control
// id, and the Shift keys are arranged last. Every slot needs its control, the hidden marker too,
// since the found pointer is used at once.
void BuildLayoutPicture(QDialog& dialog, int layout) {
  DialogTemplate picture{.id = 0, .caption = "", .size = QSize(579, 194), .controls = {}};
  picture.controls.push_back(
      {.kind = ControlKind::kGroupBox, .text = "Model:", .rect = {7, 7, 565, 180}});
  for (const ControlTemplate& control : KeyGridControls(KeyGrid::kModel))
    picture.controls.push_back(control);

  BuildDialog(dialog, picture);
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    auto* key = FindControl<QAbstractButton>(dialog, LayoutCatalogue::ModelControlId(slot));
    key->setText(QString::fromStdU16String(std::u16string(LayoutCatalogue::Legend(layout, slot))));
    // A picture shows every key as it is, none greyed out or selected.
    key->setEnabled(true);
  }
  ArrangeShiftKeys(dialog, LayoutCatalogue::IsAnsiLayout(layout));
}

QImage DrawLayoutPicture(int layout) {
  QDialog dialog;
  BuildLayoutPicture(dialog, layout);
  // The dialog is never shown, so its style is applied here before the grab.
  dialog.ensurePolished();
  return dialog.grab().toImage();
}

}  // namespace quellmark
