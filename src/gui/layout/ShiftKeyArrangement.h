// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace quellmark {

// Places left Shift and the key left of Z in both grids of a built layout dialog (or a picture
// of the Model grid alone), measured from the Model buttons of left Shift and of the key right of
// slot 55. ANSI layouts hide the key left of Z and widen left Shift to 6 pixels before the next
// key; the others show it and give left Shift its narrow width.
void ArrangeShiftKeys(QWidget& dialog, bool ansiLayout);

}  // namespace quellmark
