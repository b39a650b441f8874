// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QSize>

class QFont;
class QPaintDevice;

namespace quellmark {

// Pixels per 4 horizontal and per 8 vertical dialog units: the average character width and the
// character height of the dialog font.
struct DialogBaseUnits {
  int x = 0;
  int y = 0;
};

// The base units of |font| on |device|: the average width of the 52 Latin letters, rounded,
// and the font's line height.
DialogBaseUnits BaseUnitsOf(const QFont& font, const QPaintDevice* device);

// |units| * |numerator| / |denominator|, rounded half away from zero.
int ScaleRounded(int units, int numerator, int denominator);

// Dialog units to pixels; position and size are each converted on their own.
QRect DialogUnitsToPixels(const QRect& rect, DialogBaseUnits base);
QSize DialogUnitsToPixels(const QSize& size, DialogBaseUnits base);

}  // namespace quellmark
