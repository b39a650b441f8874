// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/FirmwareDialogTemplate.h"

namespace quellmark {

// Describes the firmware dialog as constant data: one text on top, then group boxes with the
// buttons that belong to them. The object is built on the first call and later calls return the
// same one. The four buttons start disabled, so code that uses the template has to enable them by
// id.
const DialogTemplate& FirmwareDialogTemplate() {
  using K = ControlKind;
  // Each box has to stand before its controls, because a control goes to the innermost earlier box
  // that holds its rectangle. File spans 26 to 66 across and 88 to 104 down, so it lands in
  // "Upload File" (18 to 130, 78 to 112), itself inside "Firmware". Moving a button out of its box
  // also changes its parent.
  static const DialogTemplate kTemplate{
      .id = kIddFirmwareDialog,
      .caption = QT_TRANSLATE_NOOP("FirmwareDialog", "Firmware / Layout"),
      .size = QSize(281, 176),
      .fontFace = "MS Shell Dlg",
      .fontPoints = 8,
      .closeBox = true,
      .controls =
          {
              {.id = kIdcFirmwareText, .kind = K::kStaticText, .rect = {37, 7, 203, 58}},
              {.kind = K::kGroupBox,
               .text = QT_TRANSLATE_NOOP("FirmwareDialog", "Firmware"),
               .rect = {7, 66, 134, 103}},
              {.kind = K::kGroupBox,
               .text = QT_TRANSLATE_NOOP("FirmwareDialog", "Upload File"),
               .rect = {18, 78, 112, 34}},
              {.id = kIdcFile,
               .kind = K::kPushButton,
               .text = QT_TRANSLATE_NOOP("FirmwareDialog", "File"),
               .rect = {26, 88, 40, 16},
               .disabled = true},
              {.id = kIdcUpdate,
               .kind = K::kPushButton,
               .text = QT_TRANSLATE_NOOP("FirmwareDialog", "Update"),
               .rect = {81, 88, 40, 16},
               .disabled = true},
              {.kind = K::kGroupBox,
               .text = QT_TRANSLATE_NOOP("FirmwareDialog", "Auto"),
               .rect = {18, 123, 112, 34}},
              {.id = kIdcAutoUpdate,
               .kind = K::kPushButton,
               .text = QT_TRANSLATE_NOOP("FirmwareDialog", "Update"),
               .rect = {81, 133, 40, 16},
               .disabled = true},
              {.kind = K::kGroupBox,
               .text = QT_TRANSLATE_NOOP("FirmwareDialog", "Layout"),
               .rect = {163, 99, 112, 34}},
              {.id = kIdcConfig,
               .kind = K::kPushButton,
               .text = QT_TRANSLATE_NOOP("FirmwareDialog", "Config"),
               .rect = {200, 110, 40, 16},
               .disabled = true},
          },
      .translationContext = "FirmwareDialog",
      .groupBoxesHoldTheirControls = true,
  };
  return kTemplate;
}

}  // namespace quellmark
