// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace quellmark {

// The face of a flat button: |normalFace| unless it is pressed or disabled, then grey.
QColor FlatButtonFace(const QColor& normalFace, bool pressed, bool disabled);

// A flat rounded button over all of |rect|: face and 1-pixel outline in |face|, 10 x 10 corner
// ellipse, |text| in white on one line, centred, in |font|. With |focused|, a dark frame inside
// the face shows where Space and Enter go; it stands out on every face colour.
void PaintFlatButton(QPainter& painter, const QRect& rect, const QColor& face, const QString& text,
                     const QFont& font, bool focused = false);

}  // namespace quellmark
