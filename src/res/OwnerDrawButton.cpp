// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/OwnerDrawButton.h"

#include <QPainter>

namespace quellmark {

// Leaves a button's painting to a stored callback, which receives the button and a painter opened
// on it.
OwnerDrawButton::OwnerDrawButton(int controlId, QWidget* parent)
    : QAbstractButton(parent), controlId_(controlId) {}

void OwnerDrawButton::SetDrawHandler(DrawHandler handler) {
  drawHandler_ = std::move(handler);
  update();
}

void OwnerDrawButton::paintEvent(QPaintEvent*) {
  // Until a handler is set, nothing is painted.
  if (!drawHandler_) return;
  QPainter painter(this);
  drawHandler_(*this, painter);
}

}  // namespace quellmark
