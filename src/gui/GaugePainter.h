// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QSize>
#include <QString>

#include "gui/BrandColours.h"

class QPainter;

namespace quellmark {

// Paints the click-count gauge into a control of |controlSize| whose top-left corner is the
// painter's origin: the grey ring track, the cyan arc for the count's share of the limit with
// a cap at each end, the count and the captions "clicked" and "times". With a |notice|, the
// ring stays grey and the notice, wrapped inside it in |noticeColour|, takes the place of the
// count. Paints no background.
void PaintGauge(QPainter& painter, QSize controlSize, float clickCount, float clickLimit,
                const QString& notice = {}, const QColor& noticeColour = kResetRed);

}  // namespace quellmark
