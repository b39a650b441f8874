// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/ExitDialogTemplate.h"

namespace quellmark {

// Describes the small exit dialog as constant data, built on the first call and shared by
// reference from then on. Neither control sets a text, so both start with the empty default.
const DialogTemplate& ExitDialogTemplate() {
  using K = ControlKind;
  // Both controls are 137 units wide, which leaves 7 on either side of the 151.
  static const DialogTemplate kTemplate{
      .id = kIddExitDialog,
      .caption = QT_TRANSLATE_NOOP("ExitDialog", "Exit"),
      .size = QSize(151, 63),
      .fontFace = "MS Shell Dlg",
      .fontPoints = 8,
      .closeBox = true,
      .controls =
          {
              {.id = kIdcExitMessage,
               .kind = K::kStaticText,
               .rect = {7, 7, 137, 20},
               .align = TextAlign::kCentre},
              {.id = kIdcExitOk, .kind = K::kDefaultPushButton, .rect = {7, 36, 137, 20}},
          },
      .translationContext = "ExitDialog",
  };
  return kTemplate;
}

}  // namespace quellmark
