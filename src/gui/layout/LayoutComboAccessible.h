// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QComboBox;

namespace quellmark {

// The layout list for a screen reader: a combo box named by its caption whose text is the layout
// chosen in it. Qt's own interface leaves the chosen layout to the list child of its popup, where
// Orca finds no selection in this Qt: it said the caption and the role, and no layout.
class LayoutComboAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit LayoutComboAccessible(QComboBox* combo);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text textType) const override;

  // QAccessibleTextInterface, over the chosen layout's name: read-only, nothing selected.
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
  QString Chosen() const;
};

// Makes Qt build LayoutComboAccessible for |combo|.
void MarkAsLayoutCombo(QComboBox& combo);

}  // namespace quellmark
