// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/KeyNaming.h"

#include <QString>
#include <QtGlobal>
#include <array>

#include "layout/LayoutCatalogue.h"

namespace quellmark {
namespace {

struct NamedKey {
  KeySlot slot;
  const char* name;
};

// The space bar, the menu key (usage 0x65) and the key left of Z (0x64, blank on US and Hebrew
// keyboards) have no legend; the arrows and the marker only a symbol.
constexpr std::array<NamedKey, 8> kNamedKeys = {{
    {55, QT_TRANSLATE_NOOP("KeyNames", "102nd")},
    {70, QT_TRANSLATE_NOOP("KeyNames", "Space")},
    {73, QT_TRANSLATE_NOOP("KeyNames", "Menu")},
    {101, QT_TRANSLATE_NOOP("KeyNames", "Up")},
    {106, QT_TRANSLATE_NOOP("KeyNames", "Left")},
    {107, QT_TRANSLATE_NOOP("KeyNames", "Down")},
    {108, QT_TRANSLATE_NOOP("KeyNames", "Right")},
    {kMarkerSlot, QT_TRANSLATE_NOOP("KeyNames", "Marker")},
}};

}  // namespace

std::optional<KeySlot> SlotOfPrintedNumber(int number) {
  if (number < kFirstPrintedNumber || number > kLastPrintedNumber) return std::nullopt;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (LayoutCatalogue::PrintedNumber(slot) == number) return slot;
  }
  return std::nullopt;
}

std::optional<std::string_view> KeyWordName(KeySlot slot) {
  for (const NamedKey& key : kNamedKeys) {
    if (key.slot == slot) return std::string_view(key.name);
  }
  return std::nullopt;
}

std::optional<KeySlot> SlotOfWordName(std::u16string_view word) {
  const QString wanted = QString::fromStdU16String(std::u16string(word));
  for (const NamedKey& key : kNamedKeys) {
    if (wanted.compare(QLatin1String(key.name), Qt::CaseInsensitive) == 0) return key.slot;
  }
  return std::nullopt;
}

std::string KeyNumberText(KeySlot slot) {
  if (const std::optional<int> number = LayoutCatalogue::PrintedNumber(slot)) {
    return std::to_string(*number);
  }
  return std::string(kMarkerWord);
}

}  // namespace quellmark
