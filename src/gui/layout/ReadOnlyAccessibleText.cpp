// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/ReadOnlyAccessibleText.h"

#include <QRect>
#include <algorithm>

namespace quellmark {

// Answers Qt's text interface from one string, ReadText(), which the derived class supplies. The
// text, its length and its attribute range are worked out from a fresh ReadText() on each call, so
// nothing kept here can go stale. Requests to select, move the cursor or scroll do nothing.
void ReadOnlyAccessibleText::selection(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = 0;
}

int ReadOnlyAccessibleText::selectionCount() const {
  return 0;
}

void ReadOnlyAccessibleText::addSelection(int, int) {}

void ReadOnlyAccessibleText::removeSelection(int) {}

void ReadOnlyAccessibleText::setSelection(int, int, int) {}

int ReadOnlyAccessibleText::cursorPosition() const {
  return 0;
}

void ReadOnlyAccessibleText::setCursorPosition(int) {}

QString ReadOnlyAccessibleText::text(int startOffset, int endOffset) const {
  const QString whole = ReadText();
  // Offsets are clamped, and a negative end means the end of the text: of five characters, (2, -1)
  // gives the last three and (4, 2) an empty string.
  const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
  const qsizetype end =
      endOffset < 0 ? whole.size() : std::clamp<qsizetype>(endOffset, 0, whole.size());
  return end > start ? whole.mid(start, end - start) : QString();
}

int ReadOnlyAccessibleText::characterCount() const {
  return static_cast<int>(ReadText().size());
}

QRect ReadOnlyAccessibleText::characterRect(int) const {
  return {};
}

int ReadOnlyAccessibleText::offsetAtPoint(const QPoint&) const {
  return -1;
}

void ReadOnlyAccessibleText::scrollToSubstring(int, int) {}

QString ReadOnlyAccessibleText::attributes(int, int* startOffset, int* endOffset) const {
  *startOffset = 0;
  *endOffset = characterCount();
  return {};
}

}  // namespace quellmark
