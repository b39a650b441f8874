#include "layout/LayoutEditor.h"

#include <algorithm>
#include <optional>

#include "layout/AssignmentEditing.h"
#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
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
  BuildLayoutConfigImage();
  ChangeLayout(layout);
}

void LayoutEditor::ChangeLayout(int layout) {
  // Throws for an index outside 0-12 before anything has changed.
  (void)LayoutCatalogue::Name(layout);
  m_layout = layout;
  m_customSel = 0;
  m_modelSel = 0;
  ClearKeyAssignments();
  RefreshKeyRecords(layout);
  StoreKeyRecords();
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    m_customText[Index(slot)] = LayoutCatalogue::Kind(slot) == SlotKind::kVendorFunction
                                    ? std::u16string(LayoutCatalogue::Legend(layout, slot))
                                    : std::u16string();
  }
}

void LayoutEditor::LoadBytes(std::span<const std::uint8_t> bytes) {
  std::copy_n(bytes.begin(), std::min(bytes.size(), g_layoutConfigImage.size()),
              g_layoutConfigImage.begin());
}

UnpackReport LayoutEditor::RestoreAssignments(int layout) {
  ChangeLayout(layout);
  const UnpackReport report = UnpackAssignments();
  for (KeySlot key = 0; key < kSlotCount; ++key) {
    const std::span<const std::uint8_t> codes = Codes(key);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
      if (const std::optional<KeySlot> source = KeyOfCode(*code)) {
        m_customText[Index(key)] = LayoutCatalogue::Legend(m_layout, *source);
        break;
      }
    }
  }
  return report;
}

UnpackReport LayoutEditor::Unpack() {
  return UnpackAssignments();
}

PackResult LayoutEditor::Pack() {
  return PackAssignments();
}

LayoutConfigWriteResult LayoutEditor::Save(const std::string& path) const {
  return WriteLayoutConfigFile(path, g_layoutConfigImage);
}

EncodedDeviceName LayoutEditor::SetBluetoothName(std::u16string_view name) {
  return quellmark::SetBluetoothName(name);
}

std::u16string LayoutEditor::BluetoothName() const {
  return GetBluetoothName();
}

EncodedDeviceName LayoutEditor::SetUsbName(std::u16string_view name) {
  return quellmark::SetUsbName(name);
}

ModelClickResult LayoutEditor::ClickModel(KeySlot slot) {
  if (!IsClickableModelKey(slot)) return {ModelClick::kNotSelectable};
  // The length comes first, so the operator hears of it even with the editing view closed.
  if (g_assignedCount[Index(m_customSel)] >= kMaxCodesPerKey) {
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
  if (!AppendKeyToAssignment(key, source)) return false;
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
  g_combinationFlag[Index(m_customSel)] = on ? 1 : 0;
}

void LayoutEditor::Clear() {
  const std::size_t key = Index(m_customSel);
  g_assignedCount[key] = 0;
  g_assignedCodes[key].fill(0);
  g_assignmentText[key].clear();
  m_customText[key].clear();
}

void LayoutEditor::ClearAll() {
  ChangeLayout(m_layout);
}

void LayoutEditor::Reload() {
  ReloadKeyAssignments();
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    m_customText[Index(slot)] = LayoutCatalogue::Legend(m_layout, slot);
  }
}

bool LayoutEditor::Back() {
  const std::size_t key = Index(m_customSel);
  const std::size_t count = g_assignedCount[key];
  if (count == 0) return false;
  const std::uint8_t last = g_assignedCodes[key][count - 1];
  if (const std::optional<KeySlot> source = KeyOfCode(last)) {
    std::u16string& text = g_assignmentText[key];
    const std::size_t entryLength = FormatAssignmentEntry(*source).size();
    text.erase(text.size() - std::min(entryLength, text.size()));
  }
  g_assignedCodes[key][count - 1] = 0;
  g_assignedCount[key] = static_cast<std::uint8_t>(count - 1);
  m_customText[key].clear();
  if (count > 1) {
    if (const std::optional<KeySlot> source = KeyOfCode(g_assignedCodes[key][count - 2])) {
      m_customText[key] = LayoutCatalogue::Legend(m_layout, *source);
    }
  }
  return true;
}

void LayoutEditor::ReleaseModifiers() {
  m_held.fill(false);
}

bool LayoutEditor::Combination(KeySlot key) const {
  return g_combinationFlag.at(Index(key)) != 0;
}

bool LayoutEditor::Held(KeySlot slot) const {
  return m_held.at(Index(slot));
}

bool LayoutEditor::AnyHeld() const {
  return std::find(m_held.begin(), m_held.end(), true) != m_held.end();
}

std::u16string_view LayoutEditor::Text(KeySlot key) const {
  return g_assignmentText.at(Index(key));
}

std::u16string_view LayoutEditor::CustomButtonText(KeySlot key) const {
  return m_customText.at(Index(key));
}

std::span<const std::uint8_t> LayoutEditor::Codes(KeySlot key) const {
  return {g_assignedCodes.at(Index(key)).data(), g_assignedCount.at(Index(key))};
}

const LayoutConfigImage& LayoutEditor::Image() const {
  return g_layoutConfigImage;
}

}  // namespace quellmark
