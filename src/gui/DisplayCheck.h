// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace quellmark {

// Why no window can be opened, judged from the environment before Qt tries (and aborts):
// QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY. Nothing when a display may be there, or when
// the chosen platform needs none (offscreen, vnc, ...).
std::optional<QString> MissingDisplayReason(const QString& platform, const QString& display,
                                            const QString& waylandDisplay);

}  // namespace quellmark
