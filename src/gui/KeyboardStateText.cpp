// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/KeyboardStateText.h"

#include <QCoreApplication>

namespace quellmark {

// A non-empty |notice| wins over |connected| and is returned as given; only the two fixed
// sentences are translated here.
QString KeyboardStateText(bool connected, const QString& notice) {
  if (!notice.isEmpty()) return notice;
  return connected ? QCoreApplication::translate("KeyboardState", "Keyboard connected")
                   : QCoreApplication::translate("KeyboardState", "No keyboard connected");
}

}  // namespace quellmark
