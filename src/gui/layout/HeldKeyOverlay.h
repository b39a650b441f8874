// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

namespace quellmark {

// Paints a held modifier's button red, over whatever the style drew: a translucent fill and a
// solid frame, so it shows on every style. It covers its button and lets every click through.
class HeldKeyOverlay final : public QWidget {
 public:
  explicit HeldKeyOverlay(QWidget* button);

  static const QColor& HeldColour();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quellmark
