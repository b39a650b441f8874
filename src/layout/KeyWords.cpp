// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/KeyWords.h"

#include <QString>
#include <QStringList>
#include <vector>

#include "layout/KeyNaming.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"
#include "layout/LegendText.h"
#include "util/DecimalNumber.h"

namespace quellmark {
namespace {

// A legend as it reads on the key: the button's "&&" is one "&", and the bidirectional marks of
// some legends are not typed.
QString Readable(std::u16string_view legend) {
  QString text = QString::fromStdU16String(PrintedLegend(legend));
  text.remove(QChar(0x200E));
  return text;
}

std::string ToUtf8(std::u16string_view text) {
  return QString::fromStdU16String(std::u16string(text)).toStdString();
}

bool Same(const QString& a, const QString& b, Qt::CaseSensitivity sensitivity) {
  return a.compare(b, sensitivity) == 0;
}

// Whether |word| names the legend of |slot| in |layout| at |tier| (0 exact, 1 ignoring case,
// 2 one line or the lines joined, ignoring case).
bool Matches(int layout, KeySlot slot, const QString& word, int tier) {
  const std::u16string_view legend = LayoutCatalogue::Legend(layout, slot);
  const QString shortForm = QString::fromStdU16String(ShortFormOfLegend(legend));
  const QString readable = Readable(ShortFormOfLegend(legend));
  if (tier < 2) {
    const Qt::CaseSensitivity sensitivity = tier == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return Same(word, shortForm, sensitivity) || Same(word, readable, sensitivity);
  }
  const QString lines = Readable(legend);
  for (const QString& line : lines.split(QChar(u'\n'), Qt::SkipEmptyParts)) {
    if (Same(word, line.trimmed(), Qt::CaseInsensitive)) return true;
  }
  return Same(word, lines.simplified(), Qt::CaseInsensitive);
}

}  // namespace

KeyLookup FindKeyByWord(int layout, std::string_view word) {
  const std::size_t first = word.find_first_not_of(" \t");
  const std::string_view trimmed =
      first == std::string_view::npos
          ? std::string_view()
          : word.substr(first, word.find_last_not_of(" \t") - first + 1);
  // Blank keys show an empty legend, but a user who types nothing names none of them.
  if (trimmed.empty()) return {std::nullopt, "an empty word names no key"};
  if (const std::optional<int> number = ParseDecimalNumber(trimmed)) {
    if (const std::optional<KeySlot> slot = SlotOfPrintedNumber(*number)) return {*slot, {}};
    return {std::nullopt, "no key is numbered " + std::string(trimmed) +
                              "; the numbers beside the " + "keys run " +
                              std::to_string(kFirstPrintedNumber) + "-" +
                              std::to_string(kLastPrintedNumber)};
  }
  const QString wanted =
      QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size())).trimmed();
  // A name before any legend: "Up" is the arrow, not the second line of "Page\nUp".
  if (const std::optional<KeySlot> named = SlotOfWordName(wanted.toStdU16String())) {
    return {*named, {}};
  }
  // The keys that can be clicked first; a legend only a vendor-function key shows still names
  // it, so that the refusal can say why.
  for (int tier = 0; tier < 6; ++tier) {
    const bool clickableOnly = tier < 3;
    std::vector<KeySlot> found;
    for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
      if ((!clickableOnly || LayoutEditor::IsClickableModelKey(slot)) &&
          Matches(layout, slot, wanted, tier % 3)) {
        found.push_back(slot);
      }
    }
    if (found.size() == 1) return {found.front(), {}};
    if (found.size() > 1) {
      std::string keys;
      for (std::size_t i = 0; i < found.size(); ++i) {
        keys += (i == 0                  ? ""
                 : i + 1 == found.size() ? " and "
                                         : ", ") +
                DescribeKey(layout, found[i]);
      }
      return {std::nullopt,
              "\"" + std::string(word) + "\" is on keys " + keys + "; give the key's number"};
    }
  }
  return {std::nullopt, "no key of " + ToUtf8(LayoutCatalogue::Name(layout)) + " shows \"" +
                            std::string(word) + "\""};
}

std::string KeyLabel(int layout, KeySlot slot) {
  if (const std::optional<std::string_view> name = KeyWordName(slot); name && slot != kMarkerSlot) {
    return std::string(*name);
  }
  return ToUtf8(EscapedLegend(ShortFormOfLegend(LayoutCatalogue::Legend(layout, slot))));
}

std::string DescribeKey(int layout, KeySlot slot) {
  // The vendor keys without a legend have their number only.
  const std::string label = KeyLabel(layout, slot);
  return label.empty() ? KeyNumberText(slot) : KeyNumberText(slot) + " (" + label + ")";
}

}  // namespace quellmark
