// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>
#include <cstdint>

namespace quellmark {

// Turns dialog units into pixels: the font's metrics give the base units, and each coordinate is
// multiplied by its base, then divided by 4 across or 8 down.
DialogBaseUnits BaseUnitsOf(const QFont& font, const QPaintDevice* device) {
  static const QString kLetters =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const QFontMetrics metrics(font, device);
  const int width = metrics.horizontalAdvance(kLetters);
  // 52 letters over 26 is twice the average, so adding 1 and halving rounds it: 338 / 26 = 13
  // gives 7.
  return DialogBaseUnits{(width / 26 + 1) / 2, metrics.height()};
}

int ScaleRounded(int units, int numerator, int denominator) {
  const std::int64_t product = std::int64_t{units} * numerator;
  const std::int64_t half = denominator / 2;
  // Integer division truncates towards zero, so the half takes the product's sign: -7 * 6 / 4
  // becomes -44 / 4 = -11.
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : (product - half) / denominator);
}

QRect DialogUnitsToPixels(const QRect& rect, DialogBaseUnits base) {
  return QRect(ScaleRounded(rect.x(), base.x, 4), ScaleRounded(rect.y(), base.y, 8),
               ScaleRounded(rect.width(), base.x, 4), ScaleRounded(rect.height(), base.y, 8));
}

QSize DialogUnitsToPixels(const QSize& size, DialogBaseUnits base) {
  return QSize(ScaleRounded(size.width(), base.x, 4), ScaleRounded(size.height(), base.y, 8));
}

}  // namespace quellmark
