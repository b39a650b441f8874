// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

namespace quellmark {

inline constexpr int kIdrMainIcon = 128;

// Icon 128: the program's ring gauge, from the PNG exports of quellmark.svg.
QIcon ApplicationIcon();

}  // namespace quellmark
