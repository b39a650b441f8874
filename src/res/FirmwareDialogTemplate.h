// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/DialogTemplate.h"

namespace quellmark {

inline constexpr int kIddFirmwareDialog = 135;

// Controls of the update dialog.
inline constexpr int kIdcFirmwareText = 1017;  // versions, the chosen file or the progress
inline constexpr int kIdcFile = 1013;
inline constexpr int kIdcUpdate = 1018;
inline constexpr int kIdcAutoUpdate = 1020;
inline constexpr int kIdcConfig = 1034;

// Dialog 135: the firmware versions, the file and update buttons and the layout's Config.
const DialogTemplate& FirmwareDialogTemplate();

}  // namespace quellmark
