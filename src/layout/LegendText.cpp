// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LegendText.h"

#include "layout/LayoutCatalogue.h"

namespace quellmark {

// Turns a key's legend, held as button text, into the forms used elsewhere: printed, escaped onto
// one line, or shortened for a display entry. Escaping works on the printed form, while the
// shortened form keeps "&&" doubled.
std::u16string PrintedLegend(std::u16string_view legend) {
  std::u16string printed;
  for (std::size_t at = 0; at < legend.size(); ++at) {
    printed.push_back(legend[at]);
    // Skipping the second of a pair keeps it from starting a new pair: "&&&" prints as "&&".
    if (legend[at] == u'&' && at + 1 < legend.size() && legend[at + 1] == u'&') ++at;
  }
  return printed;
}

std::u16string EscapedLegend(std::u16string_view legend) {
  std::u16string escaped;
  for (char16_t unit : PrintedLegend(legend)) {
    if (unit == u'\n') {
      escaped += u"\\n";
    } else if (unit == u'\\') {
      escaped += u"\\\\";
    } else {
      escaped.push_back(unit);
    }
  }
  return escaped;
}

std::u16string ShortFormOfLegend(std::u16string_view legend) {
  std::u16string shortForm(legend);
  const std::size_t lineBreak = shortForm.find(u'\n');
  if (lineBreak != std::u16string::npos && lineBreak != 0) shortForm.erase(lineBreak, 1);
  return shortForm;
}

std::u16string FormatAssignmentEntry(int layout, KeySlot slot) {
  return u"[" + ShortFormOfLegend(LayoutCatalogue::Legend(layout, slot)) + u"],";
}

}  // namespace quellmark
