// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/LayoutDialogTemplate.h"

namespace quellmark {

// Assembles the layout dialog's description from fixed controls and the two key grids the caller
// supplies. Unlike a shared constant template, it is built afresh on each call and returned by
// value, since the grids can differ. The controls are appended strictly in tab order: the
// right-hand column, the Model box and its grid, the dividing lines, the Custom box and its grid,
// and last the editing controls.
DialogTemplate LayoutDialogTemplate(const std::vector<ControlTemplate>& modelGrid,
                                    const std::vector<ControlTemplate>& customGrid) {
  using K = ControlKind;
  DialogTemplate dialog{
      .id = kIddLayoutDialog,
      .caption = QT_TRANSLATE_NOOP("LayoutDialog", "Layout"),
      .size = QSize(691, 414),
      .fontFace = "MS Shell Dlg",
      .fontPoints = 8,
      .minimiseBox = false,
      .closeBox = true,
      .taskBar = false,
      .controls = {},
      .translationContext = "LayoutDialog",
  };
  std::vector<ControlTemplate>& controls = dialog.controls;
  // The caption comes directly before the list it labels, and the Model box comes last so that its
  // keys follow it.
  controls = {
      {.id = kIdcLayoutCaption,
       .kind = K::kStaticText,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Layout modle:"),
       .rect = {593, 7, 91, 10}},
      {.id = kIdcLayoutCombo, .kind = K::kDropDownList, .rect = {593, 18, 91, 105}},
      {.id = kIdcSeeDefaultLayout,
       .kind = K::kPushButton,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "See default layout"),
       .rect = {600, 43, 73, 14}},
      {.id = kIdcUseLastConfig,
       .kind = K::kPushButton,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Use last config"),
       .rect = {600, 66, 73, 14}},
      {.id = kIdcLockFn,
       .kind = K::kCheckBox,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Lock Fn"),
       .rect = {610, 89, 50, 14}},
      {.id = kIdcLayoutOk,
       .kind = K::kDefaultPushButton,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "OK"),
       .rect = {610, 112, 50, 14}},
      {.kind = K::kGroupBox,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Model:"),
       .rect = {7, 7, 565, 180}},
  };
  // The entries are copied unchanged, so their rectangles must already be in this dialog's units.
  // Only the text pointers are copied, not the characters: the strings must outlive the returned
  // template.
  controls.insert(controls.end(), modelGrid.begin(), modelGrid.end());
  // 2 wide and 400 high, so the line runs vertically, in the gap between the boxes, which end at
  // 572, and the column that starts at 593.
  controls.push_back({.kind = K::kFrameLine, .rect = {578, 7, 2, 400}});
  // This one is wider than high and so runs horizontally, from 193 to 195, between the Model box,
  // which ends at 187, and the Custom box, which starts at 200.
  controls.push_back(
      {.kind = K::kFrameLine, .rect = {7, kLayoutGridDividerY, 677, kLayoutGridDividerHeight}});
  controls.push_back({.kind = K::kGroupBox,
                      .text = QT_TRANSLATE_NOOP("LayoutDialog", "Custom:"),
                      .rect = {7, 200, 565, 177}});
  controls.insert(controls.end(), customGrid.begin(), customGrid.end());
  // Key combination and Back both start at 180, 393 and would overlap if shown together; the first
  // is hidden. The two rename labels are hidden too and keep the default id -1, so an id lookup
  // can't tell them apart.
  const std::vector<ControlTemplate> below = {
      {.id = kIdcAssignmentText,
       .kind = K::kEdit,
       .rect = {255, 380, 317, 27},
       .multiLine = true,
       .readOnly = true,
       .verticalScrollBar = true},
      {.id = kIdcReload,
       .kind = K::kPushButton,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Reload"),
       .rect = {7, 393, 50, 14}},
      {.id = kIdcClearAll,
       .kind = K::kPushButton,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Clear all"),
       .rect = {65, 393, 50, 14}},
      {.id = kIdcClear,
       .kind = K::kPushButton,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Clear"),
       .rect = {122, 393, 50, 14}},
      {.id = kIdcKeyCombination,
       .kind = K::kCheckBox,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Key combination"),
       .rect = {180, 393, 71, 14},
       .hidden = true},
      {.id = kIdcBack,
       .kind = K::kPushButton,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Back"),
       .rect = {180, 393, 50, 14}},
      {.kind = K::kStaticText,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Rename bluetooth:"),
       .rect = {594, 200, 90, 10},
       .hidden = true},
      {.id = kIdcBluetoothName,
       .kind = K::kEdit,
       .rect = {594, 213, 90, 23},
       .hidden = true,
       .multiLine = true,
       .verticalScrollBar = true},
      {.kind = K::kStaticText,
       .text = QT_TRANSLATE_NOOP("LayoutDialog", "Rename USB:"),
       .rect = {594, 248, 90, 10},
       .hidden = true},
      {.id = kIdcUsbName,
       .kind = K::kEdit,
       .rect = {594, 261, 90, 23},
       .hidden = true,
       .multiLine = true,
       .verticalScrollBar = true},
  };
  controls.insert(controls.end(), below.begin(), below.end());
  return dialog;
}

}  // namespace quellmark
