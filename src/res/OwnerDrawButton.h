// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <functional>

namespace quellmark {

// A button that paints nothing itself: its dialog paints it through the draw handler, with the
// button's state (isDown(), isEnabled()) and its rectangle at the painter's origin.
class OwnerDrawButton : public QAbstractButton {
  Q_OBJECT

 public:
  using DrawHandler = std::function<void(OwnerDrawButton& button, QPainter& painter)>;

  explicit OwnerDrawButton(int controlId, QWidget* parent = nullptr);

  int controlId() const { return controlId_; }
  void SetDrawHandler(DrawHandler handler);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int controlId_;
  DrawHandler drawHandler_;
};

}  // namespace quellmark
