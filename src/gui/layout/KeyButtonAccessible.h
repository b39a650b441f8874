// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace quellmark {

// What a screen reader reads from a key button of the layout dialog's grids: one of a grid's
// radio-like keys, checked when it is the grid's selected key, pressed while it is a held
// modifier; its name, given by ShowKey, says the number printed beside it, so the number is not
// its label as well.
class KeyButtonAccessible : public QAccessibleWidget {
 public:
  explicit KeyButtonAccessible(QAbstractButton* key);

  QString text(QAccessible::Text textType) const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;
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

// Shows |legend| on |key| and gives it |name| for screen readers, telling assistive technology
// once where either changed: a layout change renames every key, and two events for each would
// flood a screen reader.
void ShowKey(QAbstractButton& key, const QString& legend, const QString& name);
// The name ShowKey gave |key|.
QString KeyName(const QAbstractButton& key);

// Marks |key| as a held modifier, or no longer, and tells assistive technology.
void SetKeyHeld(QAbstractButton& key, bool held);

}  // namespace quellmark
