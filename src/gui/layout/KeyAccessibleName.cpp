// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/KeyAccessibleName.h"

#include <QCoreApplication>

#include "layout/KeyNaming.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"

namespace quellmark {
namespace {

// Composes the phrases a screen reader says for the keys of both grids. SpokenKey chooses between
// a key's word name and its legend put into words by LegendInWords; the Model and Custom names
// then join that with the printed number and the held state or codes. The struct only supplies
// tr() with the context KeyNames, which SpokenKey also passes by hand for the word names.
struct KeyNames {
  Q_DECLARE_TR_FUNCTIONS(KeyNames)
};

struct SpokenSymbol {
  const char16_t* symbol;
  const char* words;  // spaces around them keep them apart from the legend's letters
};

// Legends that are nothing but one of these are named by the key's word name instead.
constexpr char16_t kSymbolOnlyLegends[] = u"↑↓←→△";

QString PrintedNumberOf(KeySlot slot) {
  const std::optional<int> number = LayoutCatalogue::PrintedNumber(slot);
  return number ? QString::number(*number) : QString();
}

}  // namespace

QString LegendInWords(const QString& legend) {
  static constexpr SpokenSymbol kSymbols[] = {
      {u"↑", QT_TRANSLATE_NOOP("KeyNames", " up arrow ")},
      {u"↓", QT_TRANSLATE_NOOP("KeyNames", " down arrow ")},
      {u"←", QT_TRANSLATE_NOOP("KeyNames", " left arrow ")},
      {u"→", QT_TRANSLATE_NOOP("KeyNames", " right arrow ")},
      {u"↖", QT_TRANSLATE_NOOP("KeyNames", " home arrow ")},
      {u"△", QT_TRANSLATE_NOOP("KeyNames", " marker ")},
  };
  QString words = legend;
  // The padded words may leave double blanks, which simplified() removes at the end: "8\n↑"
  // becomes "8\n up arrow ", then "8  up arrow " and at last "8 up arrow" when untranslated.
  for (const SpokenSymbol& symbol : kSymbols)
    words.replace(QString::fromUtf16(symbol.symbol), KeyNames::tr(symbol.words));
  words.replace(QStringLiteral("&&"), QStringLiteral("&"));
  words.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return words.simplified();
}

QString SpokenKey(KeySlot slot, const QString& legend) {
  const QString shown = legend.simplified();
  const bool symbolOnly =
      shown.size() == 1 && QStringView(kSymbolOnlyLegends).contains(shown.front());
  if (shown.isEmpty() || symbolOnly) {
    // A key without a word name falls through: an empty legend then gives an empty string, and a
    // lone "↑" is still said as "up arrow".
    if (const std::optional<std::string_view> word = KeyWordName(slot)) {
      return QCoreApplication::translate("KeyNames", std::string(*word).c_str());
    }
  }
  return LegendInWords(legend);
}

QString CodesInWords(const QStringList& spokenCodes) {
  if (spokenCodes.isEmpty()) return KeyNames::tr("no codes");
  return spokenCodes.join(QStringLiteral(", "));
}

QString ModelKeyName(KeySlot slot, const QString& legend, bool held) {
  const QString number = PrintedNumberOf(slot);
  const QString key = SpokenKey(slot, legend);
  if (key.isEmpty()) return KeyNames::tr("Model key %1").arg(number);
  // Both values go into one arg() call, which fills the places in a single pass, so a percent sign
  // and digit inside a legend are not taken for another place.
  return held ? KeyNames::tr("Model key %1: %2, held").arg(number, key)
              : KeyNames::tr("Model key %1: %2").arg(number, key);
}

QString CustomKeyHolds(KeySlot slot, const QString& physicalLegend, const QString& codesInWords) {
  const QString key = SpokenKey(slot, physicalLegend);
  return key.isEmpty() ? codesInWords : KeyNames::tr("%1: %2").arg(key, codesInWords);
}

QString CustomKeyName(KeySlot slot, const QString& physicalLegend, const QString& codesInWords) {
  const QString number = PrintedNumberOf(slot);
  const QString key = SpokenKey(slot, physicalLegend);
  // A key that cannot be remapped is named without its codes; codesInWords is ignored here.
  if (!LayoutEditor::IsSelectableKey(slot)) {
    return key.isEmpty() ? KeyNames::tr("Custom key %1").arg(number)
                         : KeyNames::tr("Custom key %1: %2").arg(number, key);
  }
  return KeyNames::tr("Custom key %1, %2: %3").arg(number, key, codesInWords);
}

}  // namespace quellmark
