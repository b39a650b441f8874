// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/GridKeyNavigation.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <limits>

namespace quellmark {

GridKeyNavigation::GridKeyNavigation(std::vector<QAbstractButton*> keys, QObject* parent)
    : QObject(parent), keys_(std::move(keys)) {
  for (QAbstractButton* key : keys_) {
    key->setFocusPolicy(Qt::ClickFocus);
    key->installEventFilter(this);
  }
  if (!keys_.empty()) SetTabStop(keys_.front());
}

void GridKeyNavigation::SetTabStop(QAbstractButton* key) {
  for (QAbstractButton* other : keys_)
    if (other != key && other->focusPolicy() != Qt::ClickFocus)
      other->setFocusPolicy(Qt::ClickFocus);
  key->setFocusPolicy(Qt::StrongFocus);
}

bool GridKeyNavigation::eventFilter(QObject* watched, QEvent* event) {
  // While a key is being destroyed it is no longer a button; leave its events alone.
  auto* key = qobject_cast<QAbstractButton*>(watched);
  if (key == nullptr) return false;
  if (event->type() == QEvent::FocusIn) {
    SetTabStop(key);
    return false;
  }
  if (event->type() != QEvent::KeyPress) return false;
  const int pressed = static_cast<QKeyEvent*>(event)->key();
  if (pressed != Qt::Key_Left && pressed != Qt::Key_Right && pressed != Qt::Key_Up &&
      pressed != Qt::Key_Down) {
    return false;
  }
  if (QAbstractButton* next = Neighbour(key, pressed)) next->setFocus(Qt::OtherFocusReason);
  return true;
}

// The nearest usable key whose centre lies in the direction pressed; distance across the
// direction counts double, so Down goes to the key below rather than one beside it.
QAbstractButton* GridKeyNavigation::Neighbour(QAbstractButton* from, int key) const {
  const QPoint origin = from->geometry().center();
  QAbstractButton* best = nullptr;
  long long bestScore = std::numeric_limits<long long>::max();
  for (QAbstractButton* candidate : keys_) {
    if (candidate == from || !candidate->isEnabled() || candidate->isHidden()) continue;
    const QPoint offset = candidate->geometry().center() - origin;
    int along = 0;
    int across = 0;
    switch (key) {
      case Qt::Key_Left:
        along = -offset.x(), across = offset.y();
        break;
      case Qt::Key_Right:
        along = offset.x(), across = offset.y();
        break;
      case Qt::Key_Up:
        along = -offset.y(), across = offset.x();
        break;
      default:
        along = offset.y(), across = offset.x();
        break;
    }
    if (along <= 0) continue;
    const long long score = static_cast<long long>(along) + 2LL * std::abs(across);
    if (score < bestScore) {
      bestScore = score;
      best = candidate;
    }
  }
  return best;
}

}  // namespace quellmark
