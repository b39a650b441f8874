// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleWidget>

#include <QString>
#include "gui/layout/ReadOnlyAccessibleText.h"

class QPlainTextEdit;

namespace quellmark {

// A read-only text field that shows symbols a screen reader would say as nothing or as a
// shape ("[Shift],[A],[△],") read as the words it is given ("Shift, A, Marker").
class SpokenTextAccessible : public QAccessibleWidget, public ReadOnlyAccessibleText {
 public:
  explicit SpokenTextAccessible(QPlainTextEdit* field);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text textType) const override;
  using ReadOnlyAccessibleText::text;

 private:
  QString Words() const;
  QString ReadText() const override { return Words(); }
};

// Makes Qt build SpokenTextAccessible for the fields SetSpokenText gave words to. Installing more
// than once installs once.
void InstallSpokenTextAccessibility();

// Shows |shown| in |field| and gives assistive technology |words| for it.
void SetSpokenText(QPlainTextEdit& field, const QString& shown, const QString& words);

}  // namespace quellmark
