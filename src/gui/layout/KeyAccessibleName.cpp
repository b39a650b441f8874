// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/KeyAccessibleName.h"

#include <QCoreApplication>
#include <QStringList>

namespace quellmark {
namespace {

struct KeyNames {
  Q_DECLARE_TR_FUNCTIONS(KeyNames)
};

struct SpokenSymbol {
  const char16_t* symbol;
  const char* words;  // spaces around them keep them apart from the legend's letters
};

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
  for (const SpokenSymbol& symbol : kSymbols)
    words.replace(QString::fromUtf16(symbol.symbol), KeyNames::tr(symbol.words));
  words.replace(QStringLiteral("&&"), QStringLiteral("&"));
  words.replace(QLatin1Char('\n'), QLatin1Char(' '));
  words = words.simplified();
  return words.isEmpty() ? KeyNames::tr("blank") : words;
}

QString KeyAccessibleName(bool modelGrid, int slot, const QString& legend, bool held) {
  const QString words = LegendInWords(legend);
  if (modelGrid) {
    return held ? KeyNames::tr("Model key %1: %2, held").arg(QString::number(slot), words)
                : KeyNames::tr("Model key %1: %2").arg(QString::number(slot), words);
  }
  return held ? KeyNames::tr("Custom key %1: %2, held").arg(QString::number(slot), words)
              : KeyNames::tr("Custom key %1: %2").arg(QString::number(slot), words);
}

}  // namespace quellmark
