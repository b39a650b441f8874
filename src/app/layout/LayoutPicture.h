#pragma once

#include <QImage>

namespace quellmark {

// The Model grid of the layout dialog with the legends of |layout| (0-12), as the dialog shows
// it: the picture behind "See default layout".
QImage DrawLayoutPicture(int layout);

}  // namespace quellmark
