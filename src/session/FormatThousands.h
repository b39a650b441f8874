// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace quellmark {

// Decimal text with |separator| before every group of three digits from the right: with ","
// 1000 reads "1,000", -1234 reads "-1,234".
QString GroupThousands(std::int64_t value, QStringView separator);

// The separator of the windows' language: "," in English, whatever the locale; a translation
// gives its language's own ("." in German and Spanish, a no-break space in French), so that
// "1,000" never reads as "one" in a German window.
QString ThousandsSeparator();

// |value| grouped in thousands as the windows write numbers.
QString FormatThousands(std::int64_t value);

// A click count as the gauge writes it: truncated towards zero, then grouped in thousands.
// Counts beyond the 64-bit range (or not a number) read as 0 rather than overflow.
QString FormatClickCount(float count);

}  // namespace quellmark
