// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <vector>

#include "layout/LayoutCatalogue.h"
#include "res/DialogTemplate.h"

namespace quellmark {

// A key button's rectangle in dialog units. The Custom grid repeats the Model grid lower down,
// with the keys right of the main block a little further right and narrower.
QRect KeyButtonBox(KeyGrid grid, KeySlot slot);

// The template controls of one grid, in slot order: the 112 push-like radio buttons (vendor
// functions disabled, the marker hidden) and the printed key numbers above them.
const std::vector<ControlTemplate>& KeyGridControls(KeyGrid grid);

}  // namespace quellmark
