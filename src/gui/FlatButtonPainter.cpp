// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/FlatButtonPainter.h"

#include <QFont>
#include <QPainter>
#include <QPen>

#include "gui/BrandColours.h"
#include "gui/FocusRing.h"

namespace quellmark {
namespace {

constexpr qreal kCornerRadius = 5;  // half of the 10 x 10 corner ellipse
constexpr int kFocusInset = 2;      // face left showing outside the focus frame

}  // namespace

QColor FlatButtonFace(const QColor& normalFace, bool pressed, bool disabled) {
  return pressed || disabled ? kInactiveGrey : normalFace;
}

void PaintFlatButton(QPainter& painter, const QRect& rect, const QColor& face, const QString& text,
                     const QFont& font, bool focused) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setBrush(face);
  painter.setPen(QPen(face, 1));
  // The pen is centred on the outline; half a pixel inwards keeps it inside the rectangle.
  painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), kCornerRadius,
                          kCornerRadius);
  if (focused) {
    PaintFocusRing(painter, rect.adjusted(kFocusInset, kFocusInset, -kFocusInset, -kFocusInset),
                   kFlatButtonFocus, kCornerRadius - kFocusInset);
  }
  painter.setPen(kButtonText);
  painter.setFont(font);
  painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
  painter.restore();
}

}  // namespace quellmark
