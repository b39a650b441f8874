// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/LegendText.h"

#include "layout/LayoutCatalogue.h"

namespace quellmark {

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
