// SPDX-License-Identifier: GPL-3.0-or-later
// The generated key grids of the layout dialog's template, and the keys' spoken names.
#include <gtest/gtest.h>

#include <set>

#include "gui/layout/KeyAccessibleName.h"
#include "gui/layout/LayoutKeyGrid.h"

namespace quellmark {
namespace {

TEST(LayoutKeyGridTest, GridsHaveEveryKeyOnceWithTheCatalogueIdsAndNoOverlaps) {
  for (KeyGrid grid : {KeyGrid::kModel, KeyGrid::kCustom}) {
    std::set<int> ids;
    std::vector<QRect> boxes;
    int numbers = 0;
    for (const ControlTemplate& control : KeyGridControls(grid)) {
      if (control.kind == ControlKind::kStaticText) {
        ++numbers;
        continue;
      }
      ids.insert(control.id);
      const KeySlot slot = *LayoutCatalogue::SlotOfControlId(control.id);
      EXPECT_EQ(control.disabled, LayoutCatalogue::Kind(slot) == SlotKind::kVendorFunction);
      EXPECT_EQ(control.hidden, slot == kMarkerSlot);
      EXPECT_EQ(control.groupStart, slot == 0);
      if (!control.hidden) boxes.push_back(control.rect);
    }
    EXPECT_EQ(ids.size(), 112u);
    EXPECT_EQ(numbers, 111);
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(boxes[i].intersects(boxes[j])) << i << " " << j;
  }
  // Rows move down; the keys right of the main block sit further right and are narrower.
  EXPECT_EQ(KeyButtonBox(KeyGrid::kCustom, 0), QRect(18, 210, 23, 21));
  EXPECT_EQ(KeyButtonBox(KeyGrid::kCustom, 67).y(), 345);
  EXPECT_EQ(KeyButtonBox(KeyGrid::kCustom, 82), QRect(413, 236, 23, 21));
  EXPECT_EQ(KeyButtonBox(KeyGrid::kCustom, 109).width(), 49);
  EXPECT_EQ(KeyButtonBox(KeyGrid::kCustom, 78).x(), 413);
}

TEST(LayoutKeyGridTest, LegendsInWords) {
  EXPECT_EQ(LegendInWords(QStringLiteral("&&\n7")), QStringLiteral("& 7"));
  EXPECT_EQ(LegendInWords(QStringLiteral("Bild↑")), QStringLiteral("Bild up arrow"));
  EXPECT_EQ(LegendInWords(QStringLiteral("\n²")), QStringLiteral("²"));
  EXPECT_EQ(LegendInWords(QString()), QStringLiteral("blank"));
  EXPECT_EQ(KeyAccessibleName(true, 54, QStringLiteral("Shift"), true),
            QStringLiteral("Model key 54: Shift, held"));
}

}  // namespace
}  // namespace quellmark
