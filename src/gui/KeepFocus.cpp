// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/KeepFocus.h"

#include <QWidget>

namespace quellmark {
namespace {

// Moves the focus away before anything is disabled, so that Qt finds none to pass on. The target
// is the explanation if it can take focus, else the next Tab stop outside the list; with neither,
// the focus is cleared.
bool CanTakeFocus(const QWidget* widget, const QList<QWidget*>& leaving) {
  return widget != nullptr && widget->isEnabled() && widget->isVisibleTo(widget->window()) &&
         !leaving.contains(widget);
}

// The first widget after |from| in its window's tab chain that is not leaving and takes Tab.
QWidget* NextInChain(QWidget* from, const QList<QWidget*>& leaving) {
  // The chain is a ring, so arriving back at |from| means that no widget qualified.
  for (QWidget* next = from->nextInFocusChain(); next != nullptr && next != from;
       next = next->nextInFocusChain()) {
    if (next->window() == from->window() && (next->focusPolicy() & Qt::TabFocus) != 0 &&
        CanTakeFocus(next, leaving))
      return next;
  }
  return nullptr;
}

}  // namespace

void DisableKeepingFocus(const QList<QWidget*>& widgets, QWidget* explanation) {
  for (QWidget* widget : widgets) {
    QWidget* focused = widget->window()->focusWidget();
    // Focus on a descendant counts too, because disabling a parent disables its children.
    if (!widget->isEnabled() || focused == nullptr ||
        (focused != widget && !widget->isAncestorOf(focused)))
      continue;
    QWidget* target =
        CanTakeFocus(explanation, widgets) ? explanation : NextInChain(widget, widgets);
    if (target != nullptr) {
      target->setFocus(Qt::OtherFocusReason);
    } else {
      focused->clearFocus();
    }
    break;
  }
  for (QWidget* widget : widgets)
    widget->setEnabled(false);
}

}  // namespace quellmark
