// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "layout/KeySlot.h"

namespace quellmark {

// A legend as a screen reader should say it: lines joined by a blank, "&&" as one ampersand,
// arrows and the marker in words; empty for a key without a legend.
QString LegendInWords(const QString& legend);

// What the key |slot| showing |legend| is called aloud: its word name (KeyWordName) where the
// legend is empty or only an arrow or the marker ("Space", "Up"), else the legend in words.
// Empty for the keys that have neither.
QString SpokenKey(KeySlot slot, const QString& legend);

// A key's codes as a list to hear: "Shift, A, Marker", or "no codes". Each entry is the spoken
// key of one code, or the code's number for a code that names no key.
QString CodesInWords(const QStringList& spokenCodes);

// "Model key 58: Shift, held": the number printed beside the key and what the key shows.
QString ModelKeyName(KeySlot slot, const QString& legend, bool held);

// "Caps: A, S": what the Custom key |slot| holds now, said when a Model key press added to it.
QString CustomKeyHolds(KeySlot slot, const QString& physicalLegend, const QString& codesInWords);

// "Custom key 46, A: Shift, B": the number printed beside the key, the physical key it is (its
// Model legend) and then, for a key that can be remapped, its codes (CodesInWords). A
// vendor-function key shows its own legend and takes no codes.
QString CustomKeyName(KeySlot slot, const QString& physicalLegend, const QString& codesInWords);

}  // namespace quellmark
