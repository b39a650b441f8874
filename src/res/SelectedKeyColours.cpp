// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/SelectedKeyColours.h"

#include <cmath>

namespace quellmark {
namespace {

double Luminance(const QColor& c) {
  const auto linear = [](double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Steps of the HSL lightness: enough to reach any contrast the face allows.
constexpr int kLightnessSteps = 255;

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = Luminance(a);
  const double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

SelectedKeyColours SelectedKeyColoursFor(const QColor& buttonFace, const QColor& highlight) {
  // Towards black on a light face, towards white on a dark one; the hue stays.
  const bool lightFace = Luminance(buttonFace) > 0.18;
  QColor face = highlight.toHsl();
  for (int step = 0;
       step < kLightnessSteps && ContrastRatio(face, buttonFace) < kSelectedKeyContrast; ++step) {
    const int lightness = face.lightness();
    if ((lightFace && lightness == 0) || (!lightFace && lightness == 255)) break;
    face.setHsl(face.hslHue(), face.hslSaturation(), lightness + (lightFace ? -1 : 1));
  }
  face = face.toRgb();
  const QColor white(255, 255, 255);
  const QColor black(0, 0, 0);
  const QColor text = ContrastRatio(white, face) >= ContrastRatio(black, face) ? white : black;
  return {face, text};
}

}  // namespace quellmark
