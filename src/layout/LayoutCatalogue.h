// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "layout/KeySlot.h"
#include "layout/LayoutTable.h"
#include "layout/SlotTable.h"

namespace quellmark {

// The two grids of 112 key buttons in the layout dialog.
enum class KeyGrid { kModel, kCustom };

struct GridButton {
  KeyGrid grid;
  KeySlot slot;
};

// The built-in layouts and the keys they describe. Constant: every answer comes from the tables
// in LayoutTable.h and SlotTable.h. A layout index outside 0-12 or a slot outside 0-111 throws
// std::out_of_range.
class LayoutCatalogue {
 public:
  static constexpr int kModelControlIdBase = 1425;
  static constexpr int kCustomControlIdBase = 1225;
  // The layout the dialog selects when nothing was stored.
  static constexpr std::u16string_view kDefaultLayoutName = u"UK_Quellmark";

  static constexpr int LayoutCount() { return kLayoutCount; }
  static std::u16string_view Name(int layout);
  static std::u16string_view PictureFile(int layout);
  static std::u16string_view Legend(int layout, KeySlot slot);

  static std::uint8_t BaseUsage(KeySlot slot);
  // The base usage, or the layout's override of it.
  static std::uint8_t Usage(int layout, KeySlot slot);
  static SlotKind Kind(KeySlot slot);

  // The layouts without a key left of Z ("USA" and "Hebrew"), decided by name.
  static bool IsAnsiLayout(int layout);

  // The index of kDefaultLayoutName, or 0 should the list ever lack it.
  static int DefaultLayout();

  // Exact, case-sensitive comparison; the first layout in index order that matches.
  static std::optional<int> FindLayout(std::u16string_view name);

  static int ModelControlId(KeySlot slot);
  static int CustomControlId(KeySlot slot);
  static std::optional<GridButton> GridButtonOfControlId(int controlId);
  static std::optional<KeySlot> SlotOfControlId(int controlId);

  // Number printed beside the key in both grids; slot 111 has none.
  static std::optional<int> PrintedNumber(KeySlot slot);
  // Row of the keyboard picture, 1 (Esc) to 6 (space bar); slot 111 has none.
  static std::optional<int> Row(KeySlot slot);
  static ModelGridBox ModelGridPosition(KeySlot slot);
};

}  // namespace quellmark
