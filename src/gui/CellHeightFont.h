// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

namespace quellmark {

// A font of |family| whose character cell (ascent plus descent) is |cellPixels| high, the way
// the labels' fonts are sized, as opposed to the em size that QFont::setPixelSize sets.
QFont FontWithCellHeight(const QString& family, int cellPixels);

}  // namespace quellmark
