// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QString>

namespace quellmark {

class OwnerDrawButton;

// What the gauge shows and what goes with it: the count, the limit it is drawn against, the
// notice drawn in place of the count, and whether the keyboard is connected.
struct GaugeReading {
  float clickCount = 0;
  float clickLimit = 0;
  QString notice;
  bool connected = false;

  bool operator==(const GaugeReading&) const = default;
};

// The gauge for a screen reader: a progress bar named "Click count" whose value is the count as
// the ring writes it and whose maximum is the limit; its description says whether the keyboard
// is connected, or the notice the ring shows.
class GaugeAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit GaugeAccessible(OwnerDrawButton* gauge);

  void* interface_cast(QAccessible::InterfaceType type) override;
  QString text(QAccessible::Text textType) const override;

  QVariant currentValue() const override;
  void setCurrentValue(const QVariant&) override {}  // the keyboard counts, not the user
  QVariant maximumValue() const override;
  QVariant minimumValue() const override;
  QVariant minimumStepSize() const override;
};

// Makes Qt build GaugeAccessible for |gauge|, reading |reading|.
void MarkAsGauge(OwnerDrawButton& gauge, const GaugeReading& reading);

// Hands |gauge| what it now shows and tells assistive technology what changed: the value when
// the count or the limit did, the description (and the window's) when the keyboard came, went
// or a notice appeared, through Announce. Nothing is told when nothing changed.
void UpdateGaugeReading(OwnerDrawButton& gauge, const GaugeReading& reading);

// What |gauge| was last handed.
GaugeReading GaugeReadingOf(const OwnerDrawButton& gauge);

}  // namespace quellmark

Q_DECLARE_METATYPE(quellmark::GaugeReading)
