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

// What a screen reader says for the gauge: "1,234 clicks, lock at 1,000", the count as the ring
// writes it and the limit; the notice where the ring shows one.
QString GaugeSpokenText(const GaugeReading& reading);

// The gauge for a screen reader: a text named by GaugeSpokenText, whose value is the count and
// whose maximum is the limit; its description says whether the keyboard is connected, or the
// notice the ring shows.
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

// What a new reading changed for a screen reader.
struct GaugeChange {
  bool spokenText = false;     // GaugeSpokenText: the count, the limit or the notice
  bool keyboardState = false;  // KeyboardStateText
};

// Hands |gauge| what it now shows and says what that changed. The window decides what to tell:
// a count that changes in the background is not news.
GaugeChange UpdateGaugeReading(OwnerDrawButton& gauge, const GaugeReading& reading);

// What |gauge| was last handed.
GaugeReading GaugeReadingOf(const OwnerDrawButton& gauge);

}  // namespace quellmark

Q_DECLARE_METATYPE(quellmark::GaugeReading)
