// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/LayoutKeyGrid.h"

#include <array>
#include <string>

namespace quellmark {
namespace {

// Rows of the Model grid and where the Custom grid has them.
constexpr std::array<int, 6> kModelRowY = {18, 45, 72, 99, 126, 154};
// Matched to kModelRowY by index. One fixed offset would not do: 18 to 210 is 192, but 45 to 236
// is 191.
constexpr std::array<int, 6> kCustomRowY = {210, 236, 264, 291, 318, 345};
constexpr int kMarkerModelY = 161;  // the hidden marker lies over slot 110
constexpr int kFirstRightBlockSlot = 82;
constexpr int kWideKeypadZeroSlot = 109;
constexpr int kNumberHeight = 7;
constexpr int kNumberPoints = 6;

int CustomY(int modelY) {
  // The marker's y is in no row of the table, so it keeps its distance below the last row: 161 -
  // 154 = 7, which gives 345 + 7 = 352.
  if (modelY == kMarkerModelY) return kCustomRowY.back() + (kMarkerModelY - kModelRowY.back());
  for (std::size_t row = 0; row < kModelRowY.size(); ++row)
    if (kModelRowY[row] == modelY) return kCustomRowY[row];
  // An unknown y comes back unchanged, so a Model row that moves must move in kModelRowY too, or
  // its Custom keys would land among the Model grid.
  return modelY;
}

// The right-hand block sits 1 to 3 units further right, growing towards the keypad.
int CustomShift(int modelX) {
  if (modelX < 440) return 1;
  if (modelX < 500) return 2;
  return 3;
}

}  // namespace

QRect KeyButtonBox(KeyGrid grid, KeySlot slot) {
  const ModelGridBox model = LayoutCatalogue::ModelGridPosition(slot);
  if (grid == KeyGrid::kModel) return QRect(model.x, model.y, model.width, kKeyButtonHeight);
  int x = model.x;
  int width = model.width;
  if (slot == 78) x += 1;
  if (slot >= kFirstRightBlockSlot) {
    // The shift is chosen by the Model x, not the moved one: a key at 450 goes to 452, and one at
    // 500 to 503.
    x += CustomShift(model.x);
    // The wide zero keeps its Model width; the other keys of this block all become 23 wide.
    if (slot != kWideKeypadZeroSlot) width = 23;
  }
  return QRect(x, CustomY(model.y), width, kKeyButtonHeight);
}

const std::vector<ControlTemplate>& KeyGridControls(KeyGrid grid) {
  // Static, and built before the two lists, so that the c_str() pointers handed to the templates
  // outlive them. The extra element lets a printed number index the array directly, from 0 up to
  // kSlotCount.
  static const std::array<std::string, kSlotCount + 1> numbers = [] {
    std::array<std::string, kSlotCount + 1> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
      texts[i] = std::to_string(i);
    return texts;
  }();
  static const auto build = [](KeyGrid which) {
    std::vector<ControlTemplate> controls;
    for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
      const QRect box = KeyButtonBox(which, slot);
      const SlotKind kind = LayoutCatalogue::Kind(slot);
      controls.push_back({.id = which == KeyGrid::kModel ? LayoutCatalogue::ModelControlId(slot)
                                                         : LayoutCatalogue::CustomControlId(slot),
                          .kind = ControlKind::kPushLikeRadio,
                          .rect = box,
                          .disabled = kind == SlotKind::kVendorFunction,
                          .hidden = kind == SlotKind::kMarker,
                          .groupStart = slot == 0});
    }
    // The numbers after the buttons, so that Tab goes from key to key.
    for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
      const std::optional<int> number = LayoutCatalogue::PrintedNumber(slot);
      if (!number) continue;
      // The number sits right on top of its key: a key at y 18 has its number from 11 to 18.
      const QRect box = KeyButtonBox(which, slot);
      controls.push_back(
          {.kind = ControlKind::kStaticText,
           .text = numbers[static_cast<std::size_t>(*number)].c_str(),
           .rect = QRect(box.x(), box.y() - kNumberHeight, box.width(), kNumberHeight),
           .align = TextAlign::kRight,
           .fontPoints = kNumberPoints});
    }
    return controls;
  };
  // The first call builds both lists, whichever grid it asks for; the returned reference stays
  // valid until the program ends.
  static const std::vector<ControlTemplate> model = build(KeyGrid::kModel);
  static const std::vector<ControlTemplate> custom = build(KeyGrid::kCustom);
  return grid == KeyGrid::kModel ? model : custom;
}

}  // namespace quellmark
