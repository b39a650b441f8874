// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

#include "res/DialogTemplate.h"

namespace quellmark {

inline constexpr int kIddLayoutDialog = 139;

// Controls of the layout dialog. The key buttons are 1425 + slot (Model grid) and 1225 + slot
// (Custom grid).
inline constexpr int kIdcLayoutOk = 1;
inline constexpr int kIdcLayoutCaption = 1027;  // the list's caption, its label for screen readers
inline constexpr int kIdcLayoutCombo = 1028;
inline constexpr int kIdcReload = 1029;
inline constexpr int kIdcSeeDefaultLayout = 1030;
inline constexpr int kIdcLockFn = 1031;
inline constexpr int kIdcAssignmentText = 1032;
inline constexpr int kIdcClear = 1034;
inline constexpr int kIdcClearAll = 1035;
inline constexpr int kIdcBluetoothName = 1036;
inline constexpr int kIdcUsbName = 1037;
inline constexpr int kIdcBack = 1038;
inline constexpr int kIdcKeyCombination = 1039;
inline constexpr int kIdcUseLastConfig = 1040;

// Where the grids lie in the template, in dialog units: the horizontal line between them.
inline constexpr int kLayoutGridDividerY = 193;
inline constexpr int kLayoutGridDividerHeight = 2;

// Dialog 139: the layout dialog, 691 x 414 units. The key grids come from the layout catalogue,
// so the caller hands them in (buttons and their printed numbers); the template puts them in tab
// order between the layout controls on the right and the editing buttons below.
DialogTemplate LayoutDialogTemplate(const std::vector<ControlTemplate>& modelGrid,
                                    const std::vector<ControlTemplate>& customGrid);

}  // namespace quellmark
