// SPDX-License-Identifier: GPL-3.0-or-later
// The generated key grids of the layout dialog's template, and the keys' spoken names.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>

#include "gui/layout/KeyAccessibleName.h"
#include "gui/layout/KeyGridNeighbour.h"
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

TEST(LayoutKeyGridTest, KeysAreNamedByTheirPrintedNumbersAndLegends) {
  EXPECT_EQ(LegendInWords(QStringLiteral("&&\n7")), QStringLiteral("& 7"));
  EXPECT_EQ(LegendInWords(QStringLiteral("Bild↑")), QStringLiteral("Bild up arrow"));
  EXPECT_EQ(LegendInWords(QStringLiteral("\n²")), QStringLiteral("²"));
  EXPECT_EQ(LegendInWords(QString()), QString());
  struct Case {
    QString name;
    QString expected;
  };
  const Case cases[] = {
      {ModelKeyName(0, QStringLiteral("Esc"), false), QStringLiteral("Model key 1: Esc")},
      {ModelKeyName(70, QString(), false), QStringLiteral("Model key 74: Space")},
      {ModelKeyName(73, QString(), false), QStringLiteral("Model key 77: Menu")},
      {ModelKeyName(55, QString(), false), QStringLiteral("Model key 59: 102nd")},
      {ModelKeyName(55, QStringLiteral("|\n\\"), false), QStringLiteral("Model key 59: | \\")},
      {ModelKeyName(101, QStringLiteral("↑"), false), QStringLiteral("Model key 102: Up")},
      {ModelKeyName(78, QStringLiteral("USB"), false), QStringLiteral("Model key 79: USB")},
      {ModelKeyName(75, QString(), false), QStringLiteral("Model key 14")},
      {ModelKeyName(54, QStringLiteral("Shift"), true),
       QStringLiteral("Model key 58: Shift, held")},
      {CustomKeyName(45, QStringLiteral("F"), CodesInWords({})),
       QStringLiteral("Custom key 49, F: no codes")},
      {CustomKeyName(70, QString(),
                     CodesInWords({QStringLiteral("Shift"), QStringLiteral("Marker")})),
       QStringLiteral("Custom key 74, Space: Shift, Marker")},
      {CustomKeyName(78, QStringLiteral("USB"), CodesInWords({})),
       QStringLiteral("Custom key 79: USB")},
      {CustomKeyName(76, QString(), CodesInWords({})), QStringLiteral("Custom key 15")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.name, c.expected);
}

// The key each arrow reaches, by the rows of the picture; unusable keys are passed over.
TEST(LayoutKeyGridTest, ArrowsFollowTheRowsTheEyeSees) {
  constexpr KeySlot kIsoKeyLeftOfZ = 55;
  const auto all = [](KeySlot slot) {
    return slot != kMarkerSlot && LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction;
  };
  const auto ansi = [&](KeySlot slot) { return all(slot) && slot != kIsoKeyLeftOfZ; };
  struct Case {
    KeySlot from;
    ArrowKey arrow;
    std::optional<KeySlot> to;
    bool ansiLayout = false;
  };
  const Case cases[] = {
      {69, ArrowKey::kRight, 70},  // option Alt -> the space bar, not X
      {71, ArrowKey::kLeft, 70},   // Alt Gr -> the space bar, not "<"
      {70, ArrowKey::kLeft, 69},
      {70, ArrowKey::kRight, 71},
      {61, ArrowKey::kDown, 70},  // N, B, C and V are all above the space bar
      {58, ArrowKey::kDown, 70},
      {70, ArrowKey::kUp, 60},     // the key above its middle: B
      {71, ArrowKey::kRight, 73},  // Fn is passed over
      {54, ArrowKey::kRight, 55},
      {54, ArrowKey::kRight, 56, true},  // no key left of Z on a US keyboard
      {56, ArrowKey::kLeft, 54, true},
      {42, ArrowKey::kUp, 28},  // A -> Q
      {42, ArrowKey::kRight, 43},
      {41, ArrowKey::kLeft, std::nullopt},  // the row ends
      {53, ArrowKey::kRight, 94},           // Enter -> Delete: the row goes on
      {0, ArrowKey::kUp, std::nullopt},
      {67, ArrowKey::kDown, std::nullopt},
      {12, ArrowKey::kRight, std::nullopt},  // F12: only vendor keys follow
      {82, ArrowKey::kUp, 12},               // Prt Sc: the keys above are vendor keys
      {101, ArrowKey::kDown, 107},           // up arrow -> down arrow
      {109, ArrowKey::kUp, 103},             // keypad 0 -> 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " " << static_cast<int>(c.arrow));
    EXPECT_EQ(NeighbourKey(c.from, c.arrow,
                           c.ansiLayout ? std::function<bool(KeySlot)>(ansi)
                                        : std::function<bool(KeySlot)>(all)),
              c.to);
  }
  // From every usable key, Right and then Left come back, and no arrow leaves the usable keys.
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (!all(slot)) continue;
    for (ArrowKey arrow : {ArrowKey::kLeft, ArrowKey::kRight, ArrowKey::kUp, ArrowKey::kDown}) {
      const std::optional<KeySlot> next = NeighbourKey(slot, arrow, all);
      if (next) {
        EXPECT_TRUE(all(*next)) << slot;
      }
    }
    if (const std::optional<KeySlot> right = NeighbourKey(slot, ArrowKey::kRight, all)) {
      EXPECT_EQ(NeighbourKey(*right, ArrowKey::kLeft, all), slot) << slot;
    }
  }
}

}  // namespace
}  // namespace quellmark
