// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class QSlider;

namespace quellmark {

// What a screen reader reads from the limit slider: the clicks allowed before locking, as the
// label under it shows them, not the thumb position (1 at the top means 1,000,000 clicks).
class LimitSliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit LimitSliderAccessible(QSlider* slider);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text textType) const override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant& value) override;
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;

 private:
  QSlider* slider() const;
};

// Makes Qt build LimitSliderAccessible for the sliders MarkAsLimitSlider marked. Installing more
// than once installs once.
void InstallLimitSliderAccessibility();

// Marks |slider| (by a property: its object name is its control id) as the limit slider.
void MarkAsLimitSlider(QSlider& slider);

}  // namespace quellmark
