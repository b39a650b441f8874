// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>
#include <QString>

class QPlainTextEdit;

namespace quellmark {

// A read-only text field that shows symbols a screen reader would say as nothing or as a
// shape ("[Shift],[A],[△],") read as the words it is given ("Shift, A, Marker").
class SpokenTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit SpokenTextAccessible(QPlainTextEdit* field);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text textType) const override;

  // QAccessibleTextInterface, over the words: nothing can be selected in them.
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

 private:
  QString Words() const;
};

// Makes Qt build SpokenTextAccessible for the fields SetSpokenText gave words to. Installing more
// than once installs once.
void InstallSpokenTextAccessibility();

// Shows |shown| in |field| and gives assistive technology |words| for it.
void SetSpokenText(QPlainTextEdit& field, const QString& shown, const QString& words);

}  // namespace quellmark
