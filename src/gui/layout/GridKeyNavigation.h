// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <vector>

class QAbstractButton;

namespace quellmark {

// Keyboard work in a grid of key buttons, given in slot order: Tab enters the grid at its
// selected key and leaves it at once; the arrow keys move the focus along the rows the eye sees
// (NeighbourKey) without clicking; Space and Enter click the key that has the focus. Keys the
// grid hides take no focus at all.
class GridKeyNavigation final : public QObject {
 public:
  GridKeyNavigation(std::vector<QAbstractButton*> keys, QObject* parent);

  // Makes |key| the grid's one Tab stop.
  void SetTabStop(QAbstractButton* key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<QAbstractButton*> keys_;
};

}  // namespace quellmark
