// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include "gui/layout/ReadOnlyAccessibleText.h"

class QComboBox;

namespace quellmark {

// The layout list for a screen reader: a combo box named by its caption whose text is the layout
// chosen in it. Qt's own interface leaves the chosen layout to the list child of its popup, where
// Orca finds no selection in this Qt: it said the caption and the role, and no layout.
class LayoutComboAccessible : public QAccessibleWidget, public ReadOnlyAccessibleText {
 public:
  explicit LayoutComboAccessible(QComboBox* combo);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text textType) const override;
  using ReadOnlyAccessibleText::text;

 private:
  QString Chosen() const;
  QString ReadText() const override { return Chosen(); }
};

// Makes Qt build LayoutComboAccessible for |combo|.
void MarkAsLayoutCombo(QComboBox& combo);

}  // namespace quellmark
