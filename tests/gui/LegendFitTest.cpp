// SPDX-License-Identifier: GPL-3.0-or-later
// Key legends of up to three lines inside their keys, in both grids of the layout dialog and in
// the default-layout pictures, for every layout, with the dialog font and at the present scale.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QPixmap>

#include "gui/FocusRing.h"
#include "gui/layout/LayoutKeyGrid.h"
#include "gui/layout/LayoutPicture.h"
#include "layout/LayoutCatalogue.h"
#include "res/DialogBuilder.h"
#include "res/LayoutDialogTemplate.h"
#include "res/LegendButton.h"

namespace quellmark {
namespace {

constexpr KeySlot kPrintScreen = 82;  // "Impr\nécran\nSyst" in France
constexpr int kFrance = 2;

QString Legend(int layout, KeySlot slot) {
  return QString::fromStdU16String(std::u16string(LayoutCatalogue::Legend(layout, slot)));
}

double Luminance(QColor c) {
  return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

// The smallest rectangle holding the legend's ink: pixels nearer the text colour than the face.
QRect InkBounds(const QImage& image, QColor face, QColor text) {
  const double threshold = (Luminance(face) + Luminance(text)) / 2;
  const bool darkText = Luminance(text) < Luminance(face);
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const double l = Luminance(image.pixelColor(x, y));
      if (darkText ? l < threshold : l > threshold) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// Every visible key's legend lies inside the key, clear of the frame that shows the focus.
void ExpectLegendsInsideKeys(const QWidget& dialog, KeyGrid grid, int layout) {
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const int id = grid == KeyGrid::kModel ? LayoutCatalogue::ModelControlId(slot)
                                           : LayoutCatalogue::CustomControlId(slot);
    auto* key = FindControl<QAbstractButton>(dialog, id);
    ASSERT_NE(key, nullptr);
    if (key->isHidden() || key->text().isEmpty()) continue;
    // Greyed-out keys hold short legends; enabled, their ink stands out from the face.
    key->setEnabled(true);
    const QPixmap pixmap = key->grab();
    const QImage image = pixmap.toImage();
    const QPalette& palette = key->palette();
    const QRect ink =
        InkBounds(image, palette.color(QPalette::Button), palette.color(QPalette::ButtonText));
    const auto margin = static_cast<int>(kFocusRingWidth * pixmap.devicePixelRatio()) + 1;
    const QRect inside = image.rect().adjusted(margin, margin, -margin, -margin);
    ASSERT_FALSE(ink.isEmpty()) << "layout " << layout << " slot " << slot << ": no legend";
    EXPECT_TRUE(inside.contains(ink))
        << "layout " << layout << " slot " << slot << " " << key->text().toStdString() << ": ink "
        << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " in "
        << image.width() << "x" << image.height();
  }
}

TEST(LegendFitTest, EveryLegendOfEveryLayoutFitsItsKeyInBothGrids) {
  QDialog dialog;
  BuildDialog(dialog, LayoutDialogTemplate(KeyGridControls(KeyGrid::kModel),
                                           KeyGridControls(KeyGrid::kCustom)));
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout) {
    // The Custom grid shows a key's full legend once it has been given that key.
    for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
      for (const int id :
           {LayoutCatalogue::ModelControlId(slot), LayoutCatalogue::CustomControlId(slot)})
        FindControl<QAbstractButton>(dialog, id)->setText(Legend(layout, slot));
    }
    ExpectLegendsInsideKeys(dialog, KeyGrid::kModel, layout);
    ExpectLegendsInsideKeys(dialog, KeyGrid::kCustom, layout);
  }
}

TEST(LegendFitTest, PicturesKeepTheLegendsInsideTheKeysAndLegible) {
  for (int layout = 0; layout < LayoutCatalogue::LayoutCount(); ++layout) {
    QDialog picture;
    BuildLayoutPicture(picture, layout);
    ExpectLegendsInsideKeys(picture, KeyGrid::kModel, layout);
  }
  // The three-line key shrinks its legend to fit, but no further than it must: two-line keys
  // beside it keep the dialog font, and three lines stay readable.
  QDialog france;
  BuildLayoutPicture(france, kFrance);
  auto* threeLines =
      FindControl<LegendButton>(france, LayoutCatalogue::ModelControlId(kPrintScreen));
  auto* twoLines = FindControl<LegendButton>(france, LayoutCatalogue::ModelControlId(83));
  ASSERT_NE(threeLines, nullptr);
  ASSERT_NE(twoLines, nullptr);
  EXPECT_EQ(twoLines->LegendFont(), twoLines->font());
  EXPECT_GE(QFontInfo(threeLines->LegendFont()).pixelSize(), 7);
}

TEST(LegendFitTest, FitFontToBoxShrinksOnlyWhatDoesNotFit) {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(20);
  const int flags = Qt::AlignCenter;
  EXPECT_EQ(FitFontToBox(font, QStringLiteral("Esc"), QSize(200, 100), flags), font);
  EXPECT_EQ(FitFontToBox(font, QString(), QSize(1, 1), flags), font);
  const QFont fitted = FitFontToBox(font, QStringLiteral("a\nb\nc"), QSize(100, 40), flags);
  EXPECT_LT(fitted.pixelSize(), 20);
  EXPECT_LE(QFontMetrics(fitted).boundingRect(QRect(0, 0, 100, 40), flags, "a\nb\nc").height(), 40);
  // The next size up would not have fitted.
  QFont larger = fitted;
  larger.setPixelSize(fitted.pixelSize() + 1);
  EXPECT_GT(QFontMetrics(larger).boundingRect(QRect(0, 0, 100, 40), flags, "a\nb\nc").height(), 40);
  // Nothing fits a box this small: the smallest size, never an empty font.
  EXPECT_EQ(FitFontToBox(font, QStringLiteral("Backspace"), QSize(2, 2), flags, 6).pixelSize(), 6);
}

}  // namespace
}  // namespace quellmark
