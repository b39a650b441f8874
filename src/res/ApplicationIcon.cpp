// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/ApplicationIcon.h"

// The resources live in a static library; registering them by hand keeps the linker from
// dropping them. It has to happen outside any namespace.
static void RegisterIconResources() {
  Q_INIT_RESOURCE(quellmark);
}

namespace quellmark {

QIcon ApplicationIcon() {
  static const bool registered = [] {
    RegisterIconResources();
    return true;
  }();
  (void)registered;
  QIcon icon;
  for (const int size : {16, 32, 48, 256})
    icon.addFile(QStringLiteral(":/icons/quellmark-%1.png").arg(size), QSize(size, size));
  return icon;
}

}  // namespace quellmark
