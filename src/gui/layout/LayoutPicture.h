// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>

class QDialog;

namespace quellmark {

// Builds into |dialog| the Model grid of the layout dialog with the legends of |layout| (0-12),
// as the dialog shows it, every key enabled and none selected.
void BuildLayoutPicture(QDialog& dialog, int layout);

// That grid as an image: the picture behind "See default layout".
QImage DrawLayoutPicture(int layout);

}  // namespace quellmark
