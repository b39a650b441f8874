// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>
#include <QString>

namespace quellmark {

// A push button whose caption is not its text: the text is the name a screen reader reads and
// stays as it is, while the caption the eye reads may change as often as it likes. Setting a
// button's text renames it for assistive technology every time.
class CountdownButton : public QPushButton {
  Q_OBJECT

 public:
  explicit CountdownButton(QWidget* parent = nullptr);

  const QString& caption() const { return caption_; }
  void SetCaption(const QString& caption);

  // Puts a CountdownButton in the place of |button|, which goes: same name, place, font and
  // default; returns it.
  static CountdownButton* Replacing(QPushButton* button);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
};

}  // namespace quellmark
