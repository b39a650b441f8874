// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QList>

class QLabel;
class QProgressBar;

namespace quellmark {

// The transfer's bar for a screen reader: a progress bar, labelled by the texts beside it. The
// labels are not the bar's buddies: a buddy label would turn an "&" of a file name shown in it
// into a hidden mnemonic.
class TransferProgressAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit TransferProgressAccessible(QProgressBar* bar);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text textType) const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant&) override {}  // the transfer sets it, not the user
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  QProgressBar* bar() const;
};

// Makes Qt build TransferProgressAccessible for |bar|, labelled by |labels| (its siblings).
void LabelTransferProgress(QProgressBar& bar, const QList<QLabel*>& labels);

}  // namespace quellmark
