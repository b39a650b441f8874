// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <vector>

class QAbstractButton;

namespace quellmark {

// Keyboard work in a grid of key buttons: Tab enters the grid at its selected key and leaves it
// at once; the arrow keys move the focus to the nearest key in that direction without clicking
// it; Space and Enter click the key that has the focus.
class GridKeyNavigation final : public QObject {
 public:
  GridKeyNavigation(std::vector<QAbstractButton*> keys, QObject* parent);

  // Makes |key| the grid's one Tab stop.
  void SetTabStop(QAbstractButton* key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QAbstractButton* Neighbour(QAbstractButton* from, int key) const;

  std::vector<QAbstractButton*> keys_;
};

}  // namespace quellmark
