// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QString>

namespace quellmark {

// What a screen reader reads as a widget's text when that is not what the widget shows (a field
// of symbols, a list whose choice Qt leaves to its popup): read-only, nothing selected, no cursor
// of its own. A widget's interface derives from it and says the text.
class ReadOnlyAccessibleText : public QAccessibleTextInterface {
 public:
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
  int selectionCount() const override;
  void addSelection(int startOffset, int endOffset) override;
  void removeSelection(int selectionIndex) override;
  void setSelection(int selectionIndex, int startOffset, int endOffset) override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  QString text(int startOffset, int endOffset) const override;
  int characterCount() const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int startIndex, int endIndex) override;
  QString attributes(int offset, int* startOffset, int* endOffset) const override;

 protected:
  // The whole text a screen reader reads.
  virtual QString ReadText() const = 0;
};

}  // namespace quellmark
