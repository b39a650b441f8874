// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/MainDialogTemplate.h"

namespace quellmark {

// Describes the main window as constant data, built on the first call and returned by reference
// afterwards. It asks for a minimise box and a place of its own on the task bar. The gauge and the
// three buttons are owner-drawn, so their look comes from a draw handler, and they start disabled,
// while the slider starts enabled.
const DialogTemplate& MainDialogTemplate() {
  using K = ControlKind;
  // The caption and the "1,000" are plain literals, so Qt's translation tools don't collect them
  // as they do the marked texts. A marked text's context has to equal the translationContext
  // below, or its translation would not be found.
  static const DialogTemplate kTemplate{
      .id = kIddMainDialog,
      .caption = "Quellmark V3.2.2",
      .size = QSize(301, 202),
      .fontFace = "MS Shell Dlg",
      .fontPoints = 8,
      .minimiseBox = true,
      .closeBox = true,
      .taskBar = true,
      .controls =
          {
              {.id = kIdcGauge,
               .kind = K::kOwnerDrawButton,
               .rect = {54, 7, 118, 106},
               .disabled = true},
              {.id = kIdcReset,
               .kind = K::kOwnerDrawButton,
               .text = QT_TRANSLATE_NOOP("MainDialog", "Reset"),
               .rect = {74, 122, 74, 18},
               .disabled = true},
              {.id = kIdcAdvance,
               .kind = K::kOwnerDrawButton,
               .text = QT_TRANSLATE_NOOP("MainDialog", "Advance"),
               .rect = {74, 150, 74, 18},
               .disabled = true},
              {.id = kIdcExit,
               .kind = K::kOwnerDrawButton,
               .text = QT_TRANSLATE_NOOP("MainDialog", "Exit"),
               .rect = {74, 177, 74, 18},
               .disabled = true},
              {.id = kIdcLimitSlider,
               .kind = K::kTrackBar,
               .rect = {222, 7, 18, 135},
               .vertical = true},
              {.id = kIdcLimitValue,
               .kind = K::kStaticText,
               .text = "1,000",
               .rect = {178, 149, 103, 15},
               .align = TextAlign::kCentre},
              {.id = kIdcLimitCaption,
               .kind = K::kStaticText,
               .text = QT_TRANSLATE_NOOP("MainDialog", "clicks before locking"),
               .rect = {178, 170, 103, 23},
               .align = TextAlign::kCentre},
          },
      .translationContext = "MainDialog",
  };
  return kTemplate;
}

}  // namespace quellmark
