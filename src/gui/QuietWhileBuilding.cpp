// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/QuietWhileBuilding.h"

#include <QAccessible>
#include <QWidget>

namespace quellmark {
namespace {

// The window kept quiet, and the handler its filter stands in for (none: the platform's).
// Globals because Qt's update handler is a plain function; set only while a QuietWhileBuilding
// lives, so none outlasts it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
QWidget* g_quietWindow = nullptr;
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
QAccessible::UpdateHandler g_previousUpdateHandler = nullptr;

}  // namespace

QuietWhileBuilding::QuietWhileBuilding(QWidget& window) : outermost_(g_quietWindow == nullptr) {
  // Within another (a window built shows part of itself): the outer one keeps it quiet.
  if (!outermost_) return;
  g_quietWindow = &window;
  g_previousUpdateHandler = QAccessible::installUpdateHandler(&QuietWhileBuilding::Filter);
}

QuietWhileBuilding::~QuietWhileBuilding() {
  if (!outermost_) return;
  QAccessible::installUpdateHandler(g_previousUpdateHandler);
  g_quietWindow = nullptr;
  g_previousUpdateHandler = nullptr;
}

void QuietWhileBuilding::Filter(QAccessibleEvent* event) {
  // The window's own events go on: it is what a screen reader reads when it shows.
  auto* widget = qobject_cast<QWidget*>(event->object());
  if (widget != nullptr && g_quietWindow != nullptr && g_quietWindow->isAncestorOf(widget)) return;
  // Anything else goes where it would have gone: Qt hands an event to the platform only while
  // no handler is installed.
  QAccessible::installUpdateHandler(g_previousUpdateHandler);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&QuietWhileBuilding::Filter);
}

}  // namespace quellmark
