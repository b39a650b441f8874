// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QGroupBox;

namespace quellmark {

// Where the style draws |group|'s title, in its parent's coordinates: over the frame's top
// edge, where another control would hide it.
QRect GroupBoxTitleRect(const QGroupBox& group);

}  // namespace quellmark
