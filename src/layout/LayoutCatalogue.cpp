// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LayoutCatalogue.h"

#include <array>
#include <stdexcept>
#include <string>

namespace quellmark {
namespace {

using LegendTable = std::array<std::u16string_view, kSlotCount>;

// Builds the full legend table of each layout at compile time. Each table starts as a copy of the
// USA legends and then takes the layout's own changes, so a layout lists only the keys that
// differ. Should a slot be listed twice, the later change wins.
constexpr std::array<LegendTable, kLayoutCount> MakeLegendTables() {
  std::array<LegendTable, kLayoutCount> tables{};
  for (std::size_t layout = 0; layout < tables.size(); ++layout) {
    for (std::size_t slot = 0; slot < kSlotTable.size(); ++slot) {
      tables[layout][slot] = kSlotTable[slot].usaLegend;
    }
    for (const LegendChange& change : kLayoutTable[layout].changes) {
      tables[layout][static_cast<std::size_t>(change.slot)] = change.legend;
    }
  }
  return tables;
}

// Being constexpr, this turns a change with a slot outside the table into a compile error instead
// of a stray write. The entries are views, so no legend text is copied.
constexpr std::array<LegendTable, kLayoutCount> kLegendTables = MakeLegendTables();

// The range test comes before the cast, which would turn -1 into a huge index.
std::size_t CheckedLayout(int layout) {
  if (layout < 0 || layout >= kLayoutCount) {
    throw std::out_of_range("layout index " + std::to_string(layout) + " is not 0-12");
  }
  return static_cast<std::size_t>(layout);
}

const SlotRow& RowOfSlot(KeySlot slot) {
  if (!IsValidSlot(slot)) {
    throw std::out_of_range("key slot " + std::to_string(slot) + " is not 0-111");
  }
  return kSlotTable[static_cast<std::size_t>(slot)];
}

}  // namespace

std::u16string_view LayoutCatalogue::Name(int layout) {
  return kLayoutTable[CheckedLayout(layout)].name;
}

std::u16string_view LayoutCatalogue::PictureFile(int layout) {
  return kLayoutTable[CheckedLayout(layout)].pictureFile;
}

std::u16string_view LayoutCatalogue::Legend(int layout, KeySlot slot) {
  // The tables are filled by position but read by the row's own slot number, so row n of
  // kSlotTable must carry slot n.
  return kLegendTables[CheckedLayout(layout)][static_cast<std::size_t>(RowOfSlot(slot).slot)];
}

std::uint8_t LayoutCatalogue::BaseUsage(KeySlot slot) {
  return RowOfSlot(slot).usage;
}

std::uint8_t LayoutCatalogue::Usage(int layout, KeySlot slot) {
  const std::uint8_t base = BaseUsage(slot);
  // Overrides are matched by base usage, not by slot, so slots with the same base usage change
  // together. The first matching entry wins.
  for (const UsageOverride& entry : kLayoutTable[CheckedLayout(layout)].overrides) {
    if (entry.baseUsage == base) return entry.layoutUsage;
  }
  return base;
}

SlotKind LayoutCatalogue::Kind(KeySlot slot) {
  return RowOfSlot(slot).kind;
}

// RefreshKeyRecords takes the left Shift edge from this answer, so renaming either layout would
// also move that edge.
bool LayoutCatalogue::IsAnsiLayout(int layout) {
  const std::u16string_view name = Name(layout);
  return name == u"USA" || name == u"Hebrew";
}

std::optional<int> LayoutCatalogue::FindLayout(std::u16string_view name) {
  for (int layout = 0; layout < kLayoutCount; ++layout) {
    if (kLayoutTable[static_cast<std::size_t>(layout)].name == name) return layout;
  }
  return std::nullopt;
}

int LayoutCatalogue::DefaultLayout() {
  return FindLayout(kDefaultLayoutName).value_or(0);
}

int LayoutCatalogue::ModelControlId(KeySlot slot) {
  return kModelControlIdBase + RowOfSlot(slot).slot;
}

int LayoutCatalogue::CustomControlId(KeySlot slot) {
  return kCustomControlIdBase + RowOfSlot(slot).slot;
}

// Reverses ModelControlId and CustomControlId. The model IDs run 1425-1536 and the custom IDs
// 1225-1336, so they never overlap. ID 1230 gives -195 against the model base, which is no slot,
// then 5 against the custom base: custom slot 5.
std::optional<GridButton> LayoutCatalogue::GridButtonOfControlId(int controlId) {
  if (IsValidSlot(controlId - kModelControlIdBase)) {
    return GridButton{KeyGrid::kModel, controlId - kModelControlIdBase};
  }
  if (IsValidSlot(controlId - kCustomControlIdBase)) {
    return GridButton{KeyGrid::kCustom, controlId - kCustomControlIdBase};
  }
  return std::nullopt;
}

std::optional<KeySlot> LayoutCatalogue::SlotOfControlId(int controlId) {
  const std::optional<GridButton> button = GridButtonOfControlId(controlId);
  if (!button) return std::nullopt;
  return button->slot;
}

std::optional<int> LayoutCatalogue::PrintedNumber(KeySlot slot) {
  const int number = RowOfSlot(slot).printedNumber;
  // Turns the table's marker value into nullopt, so callers cannot mistake it for a real number;
  // Row does the same with kNoRow.
  if (number == kNotPrinted) return std::nullopt;
  return number;
}

std::optional<int> LayoutCatalogue::Row(KeySlot slot) {
  const int row = RowOfSlot(slot).row;
  if (row == kNoRow) return std::nullopt;
  return row;
}

ModelGridBox LayoutCatalogue::ModelGridPosition(KeySlot slot) {
  return RowOfSlot(slot).model;
}

}  // namespace quellmark
