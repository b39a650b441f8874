// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/FormatThousands.h"

#include <QCoreApplication>
#include <cmath>

namespace quellmark {

QString GroupThousands(std::int64_t value, QStringView separator) {
  // Group the magnitude only, so the sign never ends up inside a group. The magnitude is taken
  // unsigned: the most negative value has no positive counterpart.
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : value;
  const QString digits = QString::number(magnitude);
  QString text;
  text.reserve(digits.size() + digits.size() / 3 * separator.size() + 1);
  if (negative) text += QLatin1Char('-');
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
    text += digits[i];
  }
  return text;
}

QString ThousandsSeparator() {
  return QCoreApplication::translate(
      "quellmark::Numbers", ",",
      "Put between groups of three digits, as in 1,000: the language's own grouping mark");
}

QString FormatThousands(std::int64_t value) {
  return GroupThousands(value, ThousandsSeparator());
}

QString FormatClickCount(float count) {
  // 2^63 as a float; anything at or beyond it cannot be truncated into 64 bits.
  constexpr float kLimit = 9223372036854775808.0f;
  if (!std::isfinite(count) || count >= kLimit || count < -kLimit) return FormatThousands(0);
  return FormatThousands(static_cast<std::int64_t>(count));
}

}  // namespace quellmark
