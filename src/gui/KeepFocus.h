// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>

class QWidget;

namespace quellmark {

// Disables |widgets| without Qt handing the focus of one to the next of them, and so on down the
// row: where one of them has its window's focus, |explanation| (the place that says what
// happened; may be null) takes it first, or else the next widget after them that can take it.
// A focus elsewhere stays where it is.
void DisableKeepingFocus(const QList<QWidget*>& widgets, QWidget* explanation);

}  // namespace quellmark
