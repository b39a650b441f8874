/*
 * Builds the text that describes a key in words: symbols in its legend become spoken words, then
 * the grid, slot and held state are added around them.
 */
#include "app/layout/KeyAccessibleName.h"

#include <QStringList>
#include <utility>

namespace quellmark {

QString LegendInWords(const QString& legend) {
  static const std::pair<QString, QString> kWords[] = {
      {QStringLiteral("↑"), QStringLiteral(" up arrow ")},
      {QStringLiteral("↓"), QStringLiteral(" down arrow ")},
      {QStringLiteral("←"), QStringLiteral(" left arrow ")},
      {QStringLiteral("→"), QStringLiteral(" right arrow ")},
      {QStringLiteral("↖"), QStringLiteral(" home arrow ")},
      {QStringLiteral("△"), QStringLiteral(" marker ")},
      {QStringLiteral("&&"), QStringLiteral("&")},
      {QStringLiteral("\n"), QStringLiteral(" ")},
  };
  QString words = legend;
  for (const auto& [symbol, spoken] : kWords)
    words.replace(symbol, spoken);
  // Collapses the padding around the replaced symbols, so an up arrow, a line break and "8" read
  // "up arrow 8"; a legend of spaces alone becomes "blank".
  words = words.simplified();
  return words.isEmpty() ? QStringLiteral("blank") : words;
}

QString KeyAccessibleName(bool modelGrid, int slot, const QString& legend, bool held) {
  // The legend is filled in last, so a "%1" inside it is not taken for a placeholder.
  QString name = QStringLiteral("%1 key %2: %3")
                     .arg(modelGrid ? QStringLiteral("Model") : QStringLiteral("Custom"))
                     .arg(slot)
                     .arg(LegendInWords(legend));
  if (held) name += QStringLiteral(", held");
  return name;
}

}  // namespace quellmark
