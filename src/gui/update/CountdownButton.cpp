// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/update/CountdownButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace quellmark {

// Keeps a caption apart from the inherited button text: SetCaption stores it and schedules a
// repaint, and paintEvent hands it to the widget's style in a copied option, leaving text() alone.
CountdownButton::CountdownButton(QWidget* parent) : QPushButton(parent) {}

void CountdownButton::SetCaption(const QString& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  update();
}

CountdownButton* CountdownButton::Replacing(QPushButton* button) {
  auto* replacement = new CountdownButton(button->parentWidget());
  replacement->setObjectName(button->objectName());
  replacement->setFont(button->font());
  replacement->setGeometry(button->geometry());
  replacement->setAutoDefault(button->autoDefault());
  replacement->setDefault(button->isDefault());
  replacement->setEnabled(button->isEnabled());
  // isVisibleTo rather than isVisible, which is false for a button whose window has not been shown
  // yet.
  replacement->setVisible(button->isVisibleTo(button->parentWidget()));
  // The button's properties are read before this point. The caller's pointer dangles afterwards.
  delete button;
  return replacement;
}

void CountdownButton::paintEvent(QPaintEvent*) {
  // What QPushButton paints, with the caption in place of the text.
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  option.text = caption_;
  painter.drawControl(QStyle::CE_PushButton, option);
}

}  // namespace quellmark
