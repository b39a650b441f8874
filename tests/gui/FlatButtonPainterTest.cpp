// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FlatButtonPainter.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>

#include "gui/BrandColours.h"

namespace quellmark {
namespace {

// Checks a flat button in two steps: the face colour is chosen from the normal colour and the
// pressed and disabled flags, then the button is painted into an image and its pixels are
// examined. Each ButtonState row gives the inputs and the colour expected from the first step, and
// that same colour is then looked for in the picture. Pressed and disabled rows expect the same
// grey whatever the normal colour is.
struct ButtonState {
  const char* name;
  QColor normalFace;
  bool pressed;
  bool disabled;
  QColor expectedFace;
};

class FlatButtonTest : public ::testing::TestWithParam<ButtonState> {};

TEST_P(FlatButtonTest, PaintsARoundedFaceWithWhiteCentredText) {
  const ButtonState& state = GetParam();
  const QColor face = FlatButtonFace(state.normalFace, state.pressed, state.disabled);
  EXPECT_EQ(face, state.expectedFace);

  // Odd sides give an exact middle pixel, (55, 13), and make (110, 26) the last one.
  QImage image(111, 27, QImage::Format_ARGB32_Premultiplied);
  // A transparent start lets the low alpha at the corners show that the face was cut there.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  PaintFlatButton(painter, image.rect(), face, QStringLiteral("Reset"), font);
  painter.end();

  // The face fills the rectangle, outline included, away from the text.
  for (const QPoint p : {QPoint(0, 13), QPoint(110, 13), QPoint(55, 0), QPoint(55, 26),
                         QPoint(8, 5), QPoint(100, 20)}) {
    EXPECT_EQ(image.pixelColor(p), state.expectedFace) << p.x() << "," << p.y();
  }
  // The corners are cut by the 10 x 10 ellipse.
  for (const QPoint p : {QPoint(0, 0), QPoint(110, 0), QPoint(0, 26), QPoint(110, 26)})
    EXPECT_LT(image.pixelColor(p).alpha(), 128) << p.x() << "," << p.y();
  // White text, centred: pixels well on their way from the face to white.
  const auto faceSum = face.red() + face.green() + face.blue();
  // Both start outside the image on the wrong side, so the first match sets them; whiteRight stays
  // -1 if there is none.
  int whiteLeft = image.width();
  int whiteRight = -1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // For the red face, 213 in sum, a pixel needs more than 333; white has 765.
      if (c.red() >= face.red() && c.green() >= face.green() && c.blue() >= face.blue() &&
          c.red() + c.green() + c.blue() > faceSum + 120) {
        whiteLeft = std::min(whiteLeft, x);
        whiteRight = std::max(whiteRight, x);
      }
    }
  }
  ASSERT_GE(whiteRight, 0) << "no white text";
  // The midpoint of the text's outermost columns must lie within 3 pixels of column 55.
  EXPECT_NEAR((whiteLeft + whiteRight) / 2.0, 55, 3);
}

INSTANTIATE_TEST_SUITE_P(
    States, FlatButtonTest,
    ::testing::Values(ButtonState{"ResetNormal", kResetRed, false, false, QColor(213, 0, 0)},
                      ButtonState{"ResetPressed", kResetRed, true, false, QColor(204, 204, 204)},
                      ButtonState{"ResetDisabled", kResetRed, false, true, QColor(204, 204, 204)},
                      ButtonState{"ExitNormal", kBrandCyan, false, false, QColor(0, 188, 212)},
                      ButtonState{"ExitPressed", kBrandCyan, true, false, QColor(204, 204, 204)},
                      ButtonState{"AdvanceDisabled", kBrandCyan, false, true,
                                  QColor(204, 204, 204)}),
    [](const ::testing::TestParamInfo<ButtonState>& state) { return state.param.name; });

}  // namespace
}  // namespace quellmark
