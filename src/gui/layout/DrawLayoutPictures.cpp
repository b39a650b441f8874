// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: draws the default-layout pictures into a folder. Run with the offscreen platform:
//   quellmark_layout_pictures FOLDER NAME.png...
// The names are the catalogue's picture files, in layout order; a list that differs from the
// catalogue fails the build rather than installing pictures under the wrong names.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

#include "gui/layout/LayoutPicture.h"
#include "layout/LayoutCatalogue.h"

int main(int argc, char** argv) {
  using quellmark::LayoutCatalogue;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QStringList arguments = QApplication::arguments().mid(1);
  if (arguments.size() != 1 + LayoutCatalogue::LayoutCount()) {
    std::fprintf(stderr, "usage: quellmark_layout_pictures FOLDER followed by the %d names\n",
                 LayoutCatalogue::LayoutCount());
    return 2;
  }
  const QDir folder(arguments[0]);
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout) {
    const QString name =
        QString::fromStdU16String(std::u16string(LayoutCatalogue::PictureFile(layout)));
    if (arguments[1 + layout] != name) {
      std::fprintf(stderr, "quellmark_layout_pictures: picture %d is %s, not %s\n", layout,
                   qPrintable(name), qPrintable(arguments[1 + layout]));
      return 1;
    }
    if (!quellmark::DrawLayoutPicture(layout).save(folder.filePath(name), "PNG")) {
      std::fprintf(stderr, "quellmark_layout_pictures: cannot write %s\n",
                   qPrintable(folder.filePath(name)));
      return 1;
    }
  }
  return 0;
}
