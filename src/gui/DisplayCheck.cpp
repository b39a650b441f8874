// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/DisplayCheck.h"

namespace quellmark {

std::optional<QString> MissingDisplayReason(const QString& platform, const QString& display,
                                            const QString& waylandDisplay) {
  // The platform may carry options after a colon, and may list fallbacks after semicolons.
  const QString name = platform.section(QLatin1Char(';'), 0, 0).section(QLatin1Char(':'), 0, 0);
  if (name.isEmpty()) {
    if (display.isEmpty() && waylandDisplay.isEmpty())
      return QStringLiteral("no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    return std::nullopt;
  }
  if (name == QLatin1String("xcb") && display.isEmpty())
    return QStringLiteral("no X display available (DISPLAY is not set)");
  return std::nullopt;
}

}  // namespace quellmark
