// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GaugePainter.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "gui/BrandColours.h"
#include "gui/GaugeGeometry.h"
#include "session/FormatThousands.h"

namespace quellmark {
namespace {

constexpr int kCountFontPixels = 24;
constexpr int kGaugeCaptionFontPixels = 18;
constexpr int kNoticeFontPixels = 11;

QFont GaugeFont(int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  return font;
}

// The ring between the outer and the inner disc, from three o'clock counter-clockwise by
// |sweep| degrees. One outline for the whole sector: two overlapping pies would leave hairline
// seams along their shared radii once antialiased.
QPainterPath RingSector(const GaugeGeometry& g, double sweep) {
  const QRectF outer(0, 0, g.side, g.side);
  const QRectF inner =
      outer.adjusted(kGaugeRingWidth, kGaugeRingWidth, -kGaugeRingWidth, -kGaugeRingWidth);
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  if (sweep >= 360.0) {
    path.addEllipse(outer);
    path.addEllipse(inner);
    return path;
  }
  path.arcMoveTo(outer, 0);
  path.arcTo(outer, 0, sweep);
  path.arcTo(inner, sweep, -sweep);
  path.closeSubpath();
  return path;
}

QRectF CapRect(QPointF centre) {
  const double half = kGaugeCapDiameter / 2.0;
  return QRectF(centre.x() - half, centre.y() - half, kGaugeCapDiameter, kGaugeCapDiameter);
}

// Text centred on |point|, as a zero-size layout rectangle centres it.
void DrawCentred(QPainter& painter, QPointF point, const QString& text) {
  painter.drawText(QRectF(point, QSizeF(0, 0)), Qt::AlignCenter | Qt::TextDontClip, text);
}

}  // namespace

void PaintGauge(QPainter& painter, QSize controlSize, float clickCount, float clickLimit,
                const QString& notice, const QColor& noticeColour) {
  const GaugeGeometry g = ComputeGaugeGeometry(controlSize, clickCount, clickLimit);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setPen(Qt::NoPen);

  painter.setBrush(kGaugeTrack);
  painter.drawPath(RingSector(g, 360.0));

  if (!notice.isEmpty()) {
    // The count means nothing while the keyboard cannot be used: the notice takes its place,
    // in the square that fits inside the ring.
    const double half = (g.side / 2.0 - kGaugeRingWidth) / std::sqrt(2.0);
    painter.setPen(noticeColour);
    painter.setFont(GaugeFont(kNoticeFontPixels));
    painter.drawText(QRectF(g.centre - half, g.centre - half, 2 * half, 2 * half),
                     Qt::AlignCenter | Qt::TextWordWrap, notice);
    painter.restore();
    return;
  }

  painter.setBrush(kBrandCyan);
  if (g.sweepDegrees > 0.0f) painter.drawPath(RingSector(g, g.sweepDegrees));
  painter.drawEllipse(CapRect(g.startCap));
  painter.drawEllipse(CapRect(g.endCap));

  const QPointF centre(g.centre, g.centre);
  painter.setPen(kBrandCyan);
  painter.setFont(GaugeFont(kCountFontPixels));
  DrawCentred(painter, centre, FormatClickCount(clickCount));

  painter.setPen(kCaptionGrey);
  painter.setFont(GaugeFont(kGaugeCaptionFontPixels));
  DrawCentred(painter, centre - QPointF(0, kGaugeCaptionOffset),
              QCoreApplication::translate("GaugePainter", "clicked"));
  DrawCentred(painter, centre + QPointF(0, kGaugeCaptionOffset),
              QCoreApplication::translate("GaugePainter", "times"));
  painter.restore();
}

}  // namespace quellmark
