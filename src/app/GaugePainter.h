#pragma once

#include <QSize>

class QPainter;

namespace quellmark {

// Paints the click-count gauge into a control of |controlSize| whose top-left corner is the
// painter's origin: the grey ring track, the cyan arc for the count's share of the limit with
// a cap at each end, the count and the captions "clicked" and "times". Paints no background.
void PaintGauge(QPainter& painter, QSize controlSize, float clickCount, float clickLimit);

}  // namespace quellmark
