#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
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

// The point at |degrees| counter-clockwise from three o'clock on a circle of |radius| about
// (|centre|, |centre|).
inline QPointF OnCircle(double centre, double radius, double degrees) {
  const double theta = degrees * std::numbers::pi / 180.0;
  return QPointF(centre + radius * std::cos(theta), centre - radius * std::sin(theta));
}

}  // namespace quellmark::testing
