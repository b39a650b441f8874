// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutEditor.h"

#include <algorithm>
#include <optional>

#include "layout/AssignmentEditing.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LegendText.h"

namespace quellmark {
namespace {

// Holds the editing state behind the layout dialog: a document plus the selected keys, the held
// modifiers and the custom buttons' texts. ChangeLayout is the common reset, reached from Open,
// ClearAll and RestoreAssignments. ClickCustom chooses the key being edited, and ClickModel then
// appends codes to it. Save writes the image as it stands, so edited assignments need Pack first;
// in the other direction, LoadBytes must come before RestoreAssignments or Unpack.
std::size_t Index(KeySlot slot) {
  return static_cast<std::size_t>(slot);
}

}  // namespace

bool LayoutEditor::IsSelectableKey(KeySlot slot) {
  // The range test comes first, because Kind throws for a slot outside 0-111.
  return IsValidSlot(slot) && slot != kMarkerSlot &&
         LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction;
}

// Rebuilding the image clears the Bluetooth name stored in it, while the USB name in the document
// stays. ChangeLayout touches neither the editing view nor the held modifiers, so both are reset
// here.
void LayoutEditor::Open(int layout) {
  editingView_ = false;
  ReleaseModifiers();
  BuildLayoutConfigImage(document_);
  ChangeLayout(layout);
}

void LayoutEditor::ChangeLayout(int layout) {
  // Throws for an index outside 0-12 before anything has changed.
  (void)LayoutCatalogue::Name(layout);
  layout_ = layout;
  m_customSel = 0;
  m_modelSel = 0;
  ClearKeyAssignments(document_.assignments);
  RefreshKeyRecords(document_, layout);
  // Runs after the refresh, so the image gets the new layout's codes. The header and data area are
  // left alone, which lets RestoreAssignments still unpack what LoadBytes put there.
  StoreKeyRecords(document_.records, document_.image);
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    customText_[Index(slot)] = LayoutCatalogue::Kind(slot) == SlotKind::kVendorFunction
                                   ? std::u16string(LayoutCatalogue::Legend(layout, slot))
                                   : std::u16string();
  }
}

// Changes the image alone; records and assignments follow only with a later call. Input shorter
// than the image leaves the remaining bytes as they were, and longer input is cut off.
void LayoutEditor::LoadBytes(std::span<const std::uint8_t> bytes) {
  LayoutConfigImage& image = document_.image;
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
}

UnpackReport LayoutEditor::RestoreAssignments(int layout) {
  ChangeLayout(layout);
  const UnpackReport report = UnpackAssignments(document_);
  for (KeySlot key = 0; key < kSlotCount; ++key) {
    const std::span<const std::uint8_t> codes = Codes(key);
    // Walks backwards so the button shows the last code that a key sends. If the final code
    // belongs to no key, the one before it is tried.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
      if (const std::optional<KeySlot> source = KeyOfCode(document_.records, *code)) {
        customText_[Index(key)] = LayoutCatalogue::Legend(layout_, *source);
        break;
      }
    }
  }
  return report;
}

UnpackReport LayoutEditor::Unpack() {
  return UnpackAssignments(document_);
}

PackResult LayoutEditor::Pack() {
  return PackAssignments(document_);
}

LayoutConfigWriteResult LayoutEditor::Save(const std::string& path) const {
  return WriteLayoutConfigFile(path, document_.image);
}

EncodedDeviceName LayoutEditor::SetBluetoothName(std::u16string_view name) {
  return quellmark::SetBluetoothName(document_.image, name);
}

std::u16string LayoutEditor::BluetoothName() const {
  return GetBluetoothName(document_.image);
}

EncodedDeviceName LayoutEditor::SetUsbName(std::u16string_view name) {
  return quellmark::SetUsbName(document_.usbName, name);
}

ModelClickResult LayoutEditor::ClickModel(KeySlot slot) {
  if (!IsClickableModelKey(slot)) return {ModelClick::kNotSelectable};
  // The length comes first, so the operator hears of it even with the editing view closed.
  if (document_.assignments.assignedCount[Index(m_customSel)] >= kMaxCodesPerKey) {
    return {ModelClick::kMaximumLength};
  }
  // The model selection moves even when the editing view is closed, though nothing is appended
  // then.
  m_modelSel = slot;
  if (!editingView_) return {ModelClick::kEditingViewOff};

  ModelClickResult result{ModelClick::kAppended, slot};
  if (LayoutCatalogue::Kind(slot) == SlotKind::kModifier) {
    // The first click on a modifier appends it and marks it held; a second click appends the
    // marker instead and releases every held modifier. Clicking Shift, A, Shift therefore appends
    // Shift, A, marker.
    if (held_[Index(slot)]) {
      ReleaseModifiers();
      result.appended = kMarkerSlot;
      result.releasedModifiers = true;
    } else {
      held_[Index(slot)] = true;
    }
  }
  Assign(m_customSel, result.appended);
  return result;
}

bool LayoutEditor::Assign(KeySlot key, KeySlot source) {
  if (!AppendKeyToAssignment(document_, key, source)) return false;
  customText_[Index(key)] = LayoutCatalogue::Legend(layout_, source);
  return true;
}

bool LayoutEditor::ClickCustom(KeySlot slot) {
  if (!IsSelectableKey(slot)) return false;
  // Without this, a modifier still held from the previous key would make its first click on the
  // new key append the marker. No marker is added to the previous key.
  ReleaseModifiers();
  m_customSel = slot;
  return true;
}

void LayoutEditor::SetCombination(bool on) {
  document_.assignments.combinationFlag[Index(m_customSel)] = on ? 1 : 0;
}

// Empties the selected key's codes and texts. Its combination flag and the held modifiers stay as
// they are.
void LayoutEditor::Clear() {
  KeyAssignments& assignments = document_.assignments;
  const std::size_t key = Index(m_customSel);
  assignments.assignedCount[key] = 0;
  assignments.assignedCodes[key].fill(0);
  assignments.assignmentText[key].clear();
  customText_[key].clear();
}

// Going through ChangeLayout also moves both selections back to slot 0 and rewrites the records in
// the image.
void LayoutEditor::ClearAll() {
  ChangeLayout(layout_);
}

void LayoutEditor::Reload() {
  ReloadKeyAssignments(document_);
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    customText_[Index(slot)] = LayoutCatalogue::Legend(layout_, slot);
  }
}

bool LayoutEditor::Back() {
  KeyAssignments& assignments = document_.assignments;
  const std::size_t key = Index(m_customSel);
  const std::size_t count = assignments.assignedCount[key];
  if (count == 0) return false;
  AssignedCodeList& codes = assignments.assignedCodes[key];
  if (const std::optional<KeySlot> source = KeyOfCode(document_.records, codes[count - 1])) {
    std::u16string& text = assignments.assignmentText[key];
    // The text is shortened by the length of the entry as it would be formatted now, so it must
    // end with that same entry. The minimum keeps the subtraction from wrapping below zero.
    const std::size_t entryLength = FormatAssignmentEntry(document_.selectedLayout, *source).size();
    text.erase(text.size() - std::min(entryLength, text.size()));
  }
  // Zeroes the dropped code, so the list holds no stale value past its count.
  codes[count - 1] = 0;
  assignments.assignedCount[key] = static_cast<std::uint8_t>(count - 1);
  customText_[key].clear();
  if (count > 1) {
    // Unlike RestoreAssignments, this looks at one code only. With two codes before the call,
    // codes[0] is now the last; if no key sends it, the button stays blank.
    if (const std::optional<KeySlot> source = KeyOfCode(document_.records, codes[count - 2])) {
      customText_[key] = LayoutCatalogue::Legend(layout_, *source);
    }
  }
  return true;
}

void LayoutEditor::ReleaseModifiers() {
  held_.fill(false);
}

// Index turns -1 into a huge value, so at() throws std::out_of_range for it instead of reading
// outside the array. The accessors below rely on the same check.
bool LayoutEditor::Combination(KeySlot key) const {
  return document_.assignments.combinationFlag.at(Index(key)) != 0;
}

bool LayoutEditor::Held(KeySlot slot) const {
  return held_.at(Index(slot));
}

std::u16string_view LayoutEditor::Text(KeySlot key) const {
  return document_.assignments.assignmentText.at(Index(key));
}

std::u16string_view LayoutEditor::CustomButtonText(KeySlot key) const {
  return customText_.at(Index(key));
}

// The span covers only the codes in use and points into the document, so it owns nothing. Take it
// again after an edit, because its length does not follow the count.
std::span<const std::uint8_t> LayoutEditor::Codes(KeySlot key) const {
  const KeyAssignments& assignments = document_.assignments;
  return {assignments.assignedCodes.at(Index(key)).data(),
          assignments.assignedCount.at(Index(key))};
}

}  // namespace quellmark
