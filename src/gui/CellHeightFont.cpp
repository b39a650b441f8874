// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/CellHeightFont.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace quellmark {

QFont FontWithCellHeight(const QString& family, int cellPixels) {
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  // Measure at a large size, where rounding does not matter, and scale down.
  constexpr int kProbePixels = 1000;
  font.setPixelSize(kProbePixels);
  const QFontMetricsF metrics(font);
  const qreal cell = metrics.ascent() + metrics.descent();
  const int em =
      cell > 0 ? static_cast<int>(std::lround(cellPixels * kProbePixels / cell)) : cellPixels;
  font.setPixelSize(std::max(1, em));
  return font;
}

}  // namespace quellmark
