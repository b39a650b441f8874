// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplate.h"

namespace quellmark {

inline constexpr int kIddExitDialog = 136;

// Controls of the completion dialog.
inline constexpr int kIdcExitMessage = 1019;
inline constexpr int kIdcExitOk = 1;

// Dialog 136: the success message and the counting-down Done button.
const DialogTemplate& ExitDialogTemplate();

}  // namespace quellmark
