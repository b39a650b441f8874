// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplate.h"

namespace quellmark {

inline constexpr int kIddMainDialog = 102;

// Controls of the main dialog.
inline constexpr int kIdcGauge = 1006;
inline constexpr int kIdcReset = 1009;
inline constexpr int kIdcExit = 1010;
inline constexpr int kIdcAdvance = 1011;
inline constexpr int kIdcLimitSlider = 1014;
inline constexpr int kIdcLimitValue = 1015;
inline constexpr int kIdcLimitCaption = 1016;

// Dialog 102: the main window with the click gauge, the limit slider and its labels, and the
// Reset, Advance and Exit buttons.
const DialogTemplate& MainDialogTemplate();

}  // namespace quellmark
