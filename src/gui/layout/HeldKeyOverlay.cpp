// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/HeldKeyOverlay.h"

#include <QEvent>
#include <QPainter>

namespace quellmark {

// Lays a translucent red child widget over a button, hidden until somebody shows it. Its event
// filter copies each resize of the button, because no layout keeps the two in step.
HeldKeyOverlay::HeldKeyOverlay(QWidget* button) : QWidget(button) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  setGeometry(button->rect());
  button->installEventFilter(this);
  hide();
}

const QColor& HeldKeyOverlay::HeldColour() {
  static const QColor red(255, 0, 0);
  return red;
}

bool HeldKeyOverlay::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QWidget*>(watched);
  if (button != nullptr && event->type() == QEvent::Resize) setGeometry(button->rect());
  return false;
}

void HeldKeyOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor fill = HeldColour();
  fill.setAlpha(110);
  painter.fillRect(rect(), fill);
  painter.setPen(QPen(HeldColour(), 3));
  // The pen is 3 wide and centred on its line: at width 30 the lines run at 1 and 28 and cover 0-2
  // and 27-29, so nothing is clipped.
  painter.drawRect(rect().adjusted(1, 1, -2, -2));
}

}  // namespace quellmark
