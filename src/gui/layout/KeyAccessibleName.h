// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quellmark {

// A legend as a screen reader should say it: lines joined by a blank, "&&" as one ampersand,
// arrows and the marker in words, "blank" for a key without a legend.
QString LegendInWords(const QString& legend);

// "Model key 54: Shift, held" / "Custom key 42: B": the grid, the slot and what the key shows.
QString KeyAccessibleName(bool modelGrid, int slot, const QString& legend, bool held);

}  // namespace quellmark
