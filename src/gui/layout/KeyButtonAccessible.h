// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace quellmark {

// What a screen reader reads from a key button of the layout dialog's grids: one of a grid's
// radio-like keys, checked when it is the grid's selected key, pressed while it is a held
// modifier; its name is the button's accessible name and its label the number printed beside
// it (the label's buddy).
class KeyButtonAccessible : public QAccessibleWidget {
 public:
  explicit KeyButtonAccessible(QAbstractButton* key);

  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;

 private:
  QAbstractButton* key() const;
};

// Makes Qt build KeyButtonAccessible for the buttons MarkAsKeyButton marked. Installing more than
// once installs once.
void InstallKeyButtonAccessibility();

// Marks |key| (by a property: its object name is its control id) as a key of a grid.
void MarkAsKeyButton(QAbstractButton& key);

// Marks |key| as a held modifier, or no longer, and tells assistive technology.
void SetKeyHeld(QAbstractButton& key, bool held);

}  // namespace quellmark
