#pragma once

#include <QString>
#include <cstdint>

namespace quellmark {

// Decimal text with a comma before every group of three digits from the right, whatever the
// locale: 1000 reads "1,000", -1234 reads "-1,234".
QString FormatThousands(std::int64_t value);

// A click count as the gauge writes it: truncated towards zero, then grouped in thousands.
// Counts beyond the 64-bit range (or not a number) read as 0 rather than overflow.
QString FormatClickCount(float count);

}  // namespace quellmark
