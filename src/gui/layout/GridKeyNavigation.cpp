// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/GridKeyNavigation.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <algorithm>
#include <optional>

#include "gui/layout/KeyGridNeighbour.h"

namespace quellmark {

// Keeps one key of the grid as its Tab stop and turns arrow presses into focus moves. The
// constructor puts this object before every key as an event filter. An arrow press asks
// NeighbourKey for a slot and focuses that key, whose FocusIn comes back through the same filter
// and moves the Tab stop along. A key's index in keys_ is its KeySlot, so the vector must be in
// slot order.
GridKeyNavigation::GridKeyNavigation(std::vector<QAbstractButton*> keys, QObject* parent)
    : QObject(parent), keys_(std::move(keys)) {
  for (QAbstractButton* key : keys_) {
    // A key the template hides (the marker) is never shown: nothing may focus it.
    key->setFocusPolicy(key->isHidden() ? Qt::NoFocus : Qt::ClickFocus);
    key->installEventFilter(this);
  }
  if (!keys_.empty()) SetTabStop(keys_.front());
}

void GridKeyNavigation::SetTabStop(QAbstractButton* key) {
  // Only a key that is StrongFocus now is demoted, so the hidden keys keep NoFocus.
  for (QAbstractButton* other : keys_)
    if (other != key && other->focusPolicy() == Qt::StrongFocus)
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
  std::optional<ArrowKey> arrow;
  switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
      arrow = ArrowKey::kLeft;
      break;
    case Qt::Key_Right:
      arrow = ArrowKey::kRight;
      break;
    case Qt::Key_Up:
      arrow = ArrowKey::kUp;
      break;
    case Qt::Key_Down:
      arrow = ArrowKey::kDown;
      break;
    default:
      return false;
  }
  const auto from = std::find(keys_.begin(), keys_.end(), key);
  if (from == keys_.end()) return false;
  const std::optional<KeySlot> next =
      NeighbourKey(static_cast<KeySlot>(from - keys_.begin()), *arrow, [this](KeySlot slot) {
        const QAbstractButton* candidate = keys_[static_cast<std::size_t>(slot)];
        return candidate->isEnabled() && !candidate->isHidden();
      });
  if (next) keys_[static_cast<std::size_t>(*next)]->setFocus(Qt::OtherFocusReason);
  // The press is consumed even when no neighbour was found; otherwise the button's own arrow
  // handling would run and could move the focus or the selection.
  return true;
}

}  // namespace quellmark
