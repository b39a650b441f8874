// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointF>
#include <QSize>

namespace quellmark {

// Everything the gauge derives from its control's size, the click count and the click limit.
// Coordinates are pixels from the control's top-left corner.
struct GaugeGeometry {
  int side = 0;            // the shorter side of the control; the gauge fills that square
  float sweepDegrees = 0;  // the arc, counter-clockwise from three o'clock, 0..360
  double centre = 0;       // x and y of the square's centre
  double radius = 0;       // radius of the ring's middle line
  QPointF startCap;        // centre of the cap at three o'clock
  QPointF endCap;          // centre of the cap at the arc's end
};

inline constexpr int kGaugeRingWidth = 14;
inline constexpr int kGaugeCapDiameter = 14;
inline constexpr int kGaugeCaptionOffset = 24;

GaugeGeometry ComputeGaugeGeometry(QSize controlSize, float clickCount, float clickLimit);

// The count's share of the limit in degrees, clamped to 0..360.
float GaugeSweepDegrees(float clickCount, float clickLimit);

}  // namespace quellmark
