// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FocusRing.h"

#include <QPainter>
#include <QPen>

namespace quellmark {

void PaintFocusRing(QPainter& painter, const QRect& rect, const QColor& colour, qreal radius) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(colour, kFocusRingWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  // The pen is centred on the path: half its width inwards keeps the whole frame inside.
  const qreal half = kFocusRingWidth / 2.0;
  painter.drawRoundedRect(QRectF(rect).adjusted(half, half, -half, -half), radius, radius);
  painter.restore();
}

}  // namespace quellmark
