// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GaugeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quellmark {

float GaugeSweepDegrees(float clickCount, float clickLimit) {
  const float degrees = clickCount / clickLimit * 360.0f;
  // A non-positive limit or a count that is not a number leaves no sensible share: show none.
  if (!(clickLimit > 0.0f) || std::isnan(degrees)) return 0.0f;
  return std::clamp(degrees, 0.0f, 360.0f);
}

GaugeGeometry ComputeGaugeGeometry(QSize controlSize, float clickCount, float clickLimit) {
  GaugeGeometry g;
  g.side = std::max(0, std::min(controlSize.width(), controlSize.height()));
  g.sweepDegrees = GaugeSweepDegrees(clickCount, clickLimit);
  g.centre = g.side * 0.5;
  g.radius = g.side * 0.5 - kGaugeRingWidth / 2.0;
  g.startCap = QPointF(g.side - kGaugeCapDiameter / 2.0, g.centre);
  const double theta = g.sweepDegrees * std::numbers::pi / 180.0;
  // Screen y grows downwards, so counter-clockwise means subtracting the sine.
  g.endCap = QPointF(g.centre + g.radius * std::cos(theta), g.centre - g.radius * std::sin(theta));
  return g;
}

}  // namespace quellmark
