// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quellmark {

// What a screen reader says about the keyboard, in the windows' language: |notice| where the
// window shows one (the keyboard was found but cannot be used), otherwise whether it is
// connected.
QString KeyboardStateText(bool connected, const QString& notice = {});

}  // namespace quellmark
