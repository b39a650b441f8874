// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace quellmark::testing {

// Colour tests tolerant of antialiasing at edges; probes are placed well inside shapes.
inline bool IsCyan(QColor c) {
  return c.alpha() > 200 && c.red() < 60 && c.green() > 150 && c.blue() > 170;
}

inline bool IsTrack(QColor c) {
  return c.alpha() > 40 && c.alpha() < 100 && std::abs(c.red() - c.green()) < 8 &&
         std::abs(c.green() - c.blue()) < 8;
}

inline QColor PixelAt(const QImage& image, QPointF point) {
  return image.pixelColor(static_cast<int>(std::floor(point.x())),
                          static_cast<int>(std::floor(point.y())));
}

// Each channel of |c| within |tolerance| of |expected|.
inline bool IsNear(QColor c, QColor expected, int tolerance = 24) {
  return std::abs(c.red() - expected.red()) <= tolerance &&
         std::abs(c.green() - expected.green()) <= tolerance &&
         std::abs(c.blue() - expected.blue()) <= tolerance;
}

// The WCAG contrast ratio of two opaque colours: 1 (none) to 21 (black on white).
inline double ContrastRatio(QColor a, QColor b) {
  const auto luminance = [](QColor c) {
    const auto linear = [](double v) {
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixel of |image| inside |area| that stands out most from |background|: the core of the
// text drawn there.
inline QColor StrongestInk(const QImage& image, QRect area, QColor background) {
  QColor strongest = background;
  double best = 1;
  area &= image.rect();
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const double contrast = ContrastRatio(c, background);
      if (contrast > best) {
        best = contrast;
        strongest = c;
      }
    }
  }
  return strongest;
}

// The point at |degrees| counter-clockwise from three o'clock on a circle of |radius| about
// (|centre|, |centre|).
inline QPointF OnCircle(double centre, double radius, double degrees) {
  const double theta = degrees * std::numbers::pi / 180.0;
  return QPointF(centre + radius * std::cos(theta), centre - radius * std::sin(theta));
}

}  // namespace quellmark::testing
