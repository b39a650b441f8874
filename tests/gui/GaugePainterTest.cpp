// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GaugePainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "PixelProbe.h"
#include "gui/GaugeGeometry.h"

namespace quellmark {
namespace {

using testing::IsCyan;
using testing::IsTrack;
using testing::OnCircle;
using testing::PixelAt;

// Paints onto a transparent image, so pixels the gauge leaves alone keep alpha 0. The painter is
// ended before the image is returned, as it must not still be active on it.
QImage RenderGauge(QSize size, float count, float limit) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  PaintGauge(painter, size, count, limit);
  painter.end();
  return image;
}

// The gauge in a 200 x 200 control: ring from radius 86 to 100, middle line at 93.
constexpr int kSide = 200;
// kMiddle is the radius halfway across the ring, (86 + 100) / 2, where samples are furthest from
// both edges.
constexpr double kCentre = 100;
constexpr double kMiddle = 93;

// Every cyan pixel of the ring satisfies |allowed| (a point relative to the centre, y up).
void ExpectRingCyanOnlyWhere(const QImage& image, const std::function<bool(QPointF)>& allowed) {
  int cyanPixels = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Takes the pixel's centre and flips y, so pixel (193, 99) becomes (93.5, 0.5), just above
      // three o'clock.
      const QPointF p(x + 0.5 - kCentre, kCentre - (y + 0.5));
      const double distance = std::hypot(p.x(), p.y());
      // One pixel of margin on either side of the ring takes in its smoothed edges, while the cyan
      // number in the middle stays out.
      if (distance < 85 || distance > 101 || !IsCyan(image.pixelColor(x, y))) continue;
      ++cyanPixels;
      EXPECT_TRUE(allowed(p)) << "cyan at " << x << "," << y;
    }
  }
  // Without this, a picture with no cyan at all would pass.
  EXPECT_GT(cyanPixels, 0);
}

class EmptyGaugeTest : public ::testing::TestWithParam<float> {};

TEST_P(EmptyGaugeTest, ShowsOneCyanDotAtThreeOClockOnTheGreyRing) {
  const QImage image = RenderGauge({kSide, kSide}, GetParam(), 1000);
  EXPECT_TRUE(IsCyan(PixelAt(image, OnCircle(kCentre, kMiddle, 0))));
  for (const double degrees : {20.0, 90.0, 180.0, 270.0, 340.0})
    EXPECT_TRUE(IsTrack(PixelAt(image, OnCircle(kCentre, kMiddle, degrees)))) << degrees;
  // Both caps sit at three o'clock: nothing cyan on the ring beyond one cap's radius from there.
  ExpectRingCyanOnlyWhere(image, [](QPointF p) {
    // The extra pixel allows for the smoothed edge of the cap.
    return std::hypot(p.x() - kMiddle, p.y()) <= kGaugeCapDiameter / 2.0 + 1;
  });
}

// A negative count shows as none.
INSTANTIATE_TEST_SUITE_P(Counts, EmptyGaugeTest, ::testing::Values(0.0f, -5.0f));

TEST(GaugePainterTest, QuarterOfTheLimitFillsTheUpperRightQuarter) {
  // 250 of 1000 is a sweep of 90 degrees, running from three o'clock up to twelve.
  const QImage image = RenderGauge({kSide, kSide}, 250, 1000);
  for (const double degrees : {10.0, 45.0, 80.0})
    EXPECT_TRUE(IsCyan(PixelAt(image, OnCircle(kCentre, kMiddle, degrees)))) << degrees;
  for (const double degrees : {110.0, 180.0, 270.0, 340.0})
    EXPECT_TRUE(IsTrack(PixelAt(image, OnCircle(kCentre, kMiddle, degrees)))) << degrees;
  // The end cap is round and centred at twelve o'clock: it reaches a few pixels past the arc's
  // end, and no further than its radius.
  EXPECT_TRUE(IsCyan(PixelAt(image, QPointF(kCentre - 4, kCentre - kMiddle))));
  // With the probe 4 pixels past the end cyan and this one at 9 not, the cap's reach is bounded
  // from both sides.
  EXPECT_FALSE(IsCyan(PixelAt(image, QPointF(kCentre - 9, kCentre - kMiddle))));
  const double reach = kGaugeCapDiameter / 2.0 + 1;
  // The start cap dips below the centre line and the end cap passes left of it, so both axes get
  // the same allowance.
  ExpectRingCyanOnlyWhere(image, [reach](QPointF p) { return p.x() >= -reach && p.y() >= -reach; });
}

class FullGaugeTest : public ::testing::TestWithParam<float> {};

TEST_P(FullGaugeTest, CountAtOrAboveTheLimitClosesTheRing) {
  const QImage image = RenderGauge({kSide, kSide}, GetParam(), 1000);
  for (double degrees = 0; degrees < 360; degrees += 15)
    EXPECT_TRUE(IsCyan(PixelAt(image, OnCircle(kCentre, kMiddle, degrees)))) << degrees;
}

// At the limit, a little above it, and 5e9, which is more than a 32-bit integer can hold.
INSTANTIATE_TEST_SUITE_P(Counts, FullGaugeTest, ::testing::Values(1000.0f, 1234.0f, 5e9f));

TEST(GaugePainterTest, WritesTheCountAndCaptionsAroundTheCentre) {
  const QImage image = RenderGauge({kSide, kSide}, 1234, 1000);
  auto countIn = [&](QRect area, const std::function<bool(QColor)>& matches) {
    int n = 0;
    // QRect's bottom() and right() are the last row and column inside it, hence <= in both loops.
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x)
        n += matches(image.pixelColor(x, y)) ? 1 : 0;
    return n;
  };
  // Equal channels rule out cyan, and the limits on red rule out black and white.
  auto isCaptionGrey = [](QColor c) {
    return c.alpha() > 200 && c.red() == c.green() && c.green() == c.blue() && c.red() > 100 &&
           c.red() < 180;
  };
  // "1,234" in cyan across the centre line, "clicked" above it and "times" below it in grey.
  EXPECT_GT(countIn(QRect(60, 90, 80, 20), IsCyan), 20);
  EXPECT_GT(countIn(QRect(60, 68, 80, 14), isCaptionGrey), 10);
  EXPECT_GT(countIn(QRect(60, 118, 80, 14), isCaptionGrey), 10);
  // The number must not run up into the caption's strip.
  EXPECT_EQ(countIn(QRect(60, 68, 80, 14), IsCyan), 0);
}

class NonSquareGaugeTest : public ::testing::TestWithParam<QSize> {};

TEST_P(NonSquareGaugeTest, UsesTheShorterSideAtTheTopLeft) {
  const QSize size = GetParam();
  const int side = std::min(size.width(), size.height());
  const QImage image = RenderGauge(size, 250, 1000);
  const double centre = side / 2.0;
  const double middle = centre - 7;
  EXPECT_TRUE(IsCyan(PixelAt(image, OnCircle(centre, middle, 45))));
  EXPECT_TRUE(IsTrack(PixelAt(image, OnCircle(centre, middle, 225))));
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Outside the square at the top left nothing may be painted. ASSERT stops at the first bad
      // pixel rather than reporting thousands.
      if (x >= side || y >= side) {
        ASSERT_EQ(image.pixelColor(x, y).alpha(), 0) << x << "," << y;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NonSquareGaugeTest,
                         ::testing::Values(QSize(300, 180), QSize(120, 260)),
                         [](const ::testing::TestParamInfo<QSize>& size) {
                           // Gives test names such as 300x180; only letters, digits and
                           // underscores are allowed there.
                           return std::to_string(size.param.width()) + "x" +
                                  std::to_string(size.param.height());
                         });

TEST(GaugeGeometryTest, ClampsTheSweepAndPlacesTheEndCapOnTheMiddleLine) {
  EXPECT_EQ(GaugeSweepDegrees(500, 1000), 180.0f);
  EXPECT_EQ(GaugeSweepDegrees(5000, 1000), 360.0f);
  EXPECT_EQ(GaugeSweepDegrees(-1, 1000), 0.0f);
  // A limit of zero gives an empty sweep instead of a division by zero.
  EXPECT_EQ(GaugeSweepDegrees(1, 0), 0.0f);
  // The shorter side, 172, puts the centre at 86 and the radius at 86 - 7 = 79. Half the limit
  // ends the arc at nine o'clock, x = 7, while the start cap stays at three o'clock, x = 165.
  const GaugeGeometry g = ComputeGaugeGeometry({177, 172}, 500, 1000);
  EXPECT_EQ(g.side, 172);
  EXPECT_DOUBLE_EQ(g.radius, 79);
  // Compared with a tolerance, since a point found by sine and cosine need not come out exact.
  EXPECT_NEAR(g.endCap.x(), 86 - 79, 1e-9);
  EXPECT_NEAR(g.endCap.y(), 86, 1e-9);
  EXPECT_EQ(g.startCap, QPointF(165, 86));
}

}  // namespace
}  // namespace quellmark
