// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutEditor.h"

#include <algorithm>
#include <optional>

#include "layout/AssignmentEditing.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LegendText.h"

namespace quellmark {
namespace {

std::size_t Index(KeySlot slot) {
  return static_cast<std::size_t>(slot);
}

}  // namespace

bool LayoutEditor::IsSelectableKey(KeySlot slot) {
  return IsValidSlot(slot) && slot != kMarkerSlot &&
         LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction;
}

void LayoutEditor::Open(int layout) {
  m_editingView = false;
  ReleaseModifiers();
  BuildLayoutConfigImage(m_document);
  ChangeLayout(layout);
}

void LayoutEditor::ChangeLayout(int layout) {
  // Throws for an index outside 0-12 before anything has changed.
  (void)LayoutCatalogue::Name(layout);
  m_layout = layout;
  m_customSel = 0;
  m_modelSel = 0;
  ClearKeyAssignments(m_document.assignments);
  RefreshKeyRecords(m_document, layout);
  StoreKeyRecords(m_document.records, m_document.image);
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    m_customText[Index(slot)] = LayoutCatalogue::Kind(slot) == SlotKind::kVendorFunction
                                    ? std::u16string(LayoutCatalogue::Legend(layout, slot))
                                    : std::u16string();
  }
}

void LayoutEditor::LoadBytes(std::span<const std::uint8_t> bytes) {
  LayoutConfigImage& image = m_document.image;
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
}

UnpackReport LayoutEditor::RestoreAssignments(int layout) {
  ChangeLayout(layout);
  const UnpackReport report = UnpackAssignments(m_document);
  for (KeySlot key = 0; key < kSlotCount; ++key) {
    const std::span<const std::uint8_t> codes = Codes(key);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
      if (const std::optional<KeySlot> source = KeyOfCode(m_document.records, *code)) {
        m_customText[Index(key)] = LayoutCatalogue::Legend(m_layout, *source);
        break;
      }
    }
  }
  return report;
}

UnpackReport LayoutEditor::Unpack() {
  return UnpackAssignments(m_document);
}

PackResult LayoutEditor::Pack() {
  return PackAssignments(m_document);
}

LayoutConfigWriteResult LayoutEditor::Save(const std::string& path) const {
  return WriteLayoutConfigFile(path, m_document.image);
}

EncodedDeviceName LayoutEditor::SetBluetoothName(std::u16string_view name) {
  return quellmark::SetBluetoothName(m_document.image, name);
}

std::u16string LayoutEditor::BluetoothName() const {
  return GetBluetoothName(m_document.image);
}

EncodedDeviceName LayoutEditor::SetUsbName(std::u16string_view name) {
  return quellmark::SetUsbName(m_document.usbName, name);
}

ModelClickResult LayoutEditor::ClickModel(KeySlot slot) {
  if (!IsClickableModelKey(slot)) return {ModelClick::kNotSelectable};
  // The length comes first, so the operator hears of it even with the editing view closed.
  if (m_document.assignments.assignedCount[Index(m_customSel)] >= kMaxCodesPerKey) {
    return {ModelClick::kMaximumLength};
  }
  m_modelSel = slot;
  if (!m_editingView) return {ModelClick::kEditingViewOff};

  ModelClickResult result{ModelClick::kAppended, slot};
  if (LayoutCatalogue::Kind(slot) == SlotKind::kModifier) {
    if (m_held[Index(slot)]) {
      ReleaseModifiers();
      result.appended = kMarkerSlot;
      result.releasedModifiers = true;
    } else {
      m_held[Index(slot)] = true;
    }
  }
  Assign(m_customSel, result.appended);
  return result;
}

bool LayoutEditor::Assign(KeySlot key, KeySlot source) {
  if (!AppendKeyToAssignment(m_document, key, source)) return false;
  m_customText[Index(key)] = LayoutCatalogue::Legend(m_layout, source);
  return true;
}

bool LayoutEditor::ClickCustom(KeySlot slot) {
  if (!IsSelectableKey(slot)) return false;
  ReleaseModifiers();
  m_customSel = slot;
  return true;
}

void LayoutEditor::SetCombination(bool on) {
  m_document.assignments.combinationFlag[Index(m_customSel)] = on ? 1 : 0;
}

void LayoutEditor::Clear() {
  KeyAssignments& assignments = m_document.assignments;
  const std::size_t key = Index(m_customSel);
  assignments.assignedCount[key] = 0;
  assignments.assignedCodes[key].fill(0);
  assignments.assignmentText[key].clear();
  m_customText[key].clear();
}

void LayoutEditor::ClearAll() {
  ChangeLayout(m_layout);
}

void LayoutEditor::Reload() {
  ReloadKeyAssignments(m_document);
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    m_customText[Index(slot)] = LayoutCatalogue::Legend(m_layout, slot);
  }
}

bool LayoutEditor::Back() {
  KeyAssignments& assignments = m_document.assignments;
  const std::size_t key = Index(m_customSel);
  const std::size_t count = assignments.assignedCount[key];
  if (count == 0) return false;
  AssignedCodeList& codes = assignments.assignedCodes[key];
  if (const std::optional<KeySlot> source = KeyOfCode(m_document.records, codes[count - 1])) {
    std::u16string& text = assignments.assignmentText[key];
    const std::size_t entryLength =
        FormatAssignmentEntry(m_document.selectedLayout, *source).size();
    text.erase(text.size() - std::min(entryLength, text.size()));
  }
  codes[count - 1] = 0;
  assignments.assignedCount[key] = static_cast<std::uint8_t>(count - 1);
  m_customText[key].clear();
  if (count > 1) {
    if (const std::optional<KeySlot> source = KeyOfCode(m_document.records, codes[count - 2])) {
      m_customText[key] = LayoutCatalogue::Legend(m_layout, *source);
    }
  }
  return true;
}

void LayoutEditor::ReleaseModifiers() {
  m_held.fill(false);
}

bool LayoutEditor::Combination(KeySlot key) const {
  return m_document.assignments.combinationFlag.at(Index(key)) != 0;
}

bool LayoutEditor::Held(KeySlot slot) const {
  return m_held.at(Index(slot));
}

std::u16string_view LayoutEditor::Text(KeySlot key) const {
  return m_document.assignments.assignmentText.at(Index(key));
}

std::u16string_view LayoutEditor::CustomButtonText(KeySlot key) const {
  return m_customText.at(Index(key));
}

std::span<const std::uint8_t> LayoutEditor::Codes(KeySlot key) const {
  const KeyAssignments& assignments = m_document.assignments;
  return {assignments.assignedCodes.at(Index(key)).data(),
          assignments.assignedCount.at(Index(key))};
}

}  // namespace quellmark
