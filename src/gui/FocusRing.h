// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace quellmark {

// Width of the focus frame, in device-independent pixels.
inline constexpr int kFocusRingWidth = 2;

// The keyboard focus: a frame kFocusRingWidth wide running just inside |rect|, with corners
// rounded by |radius|. Drawn inside the control, so it needs no room around it.
void PaintFocusRing(QPainter& painter, const QRect& rect, const QColor& colour, qreal radius);

}  // namespace quellmark
