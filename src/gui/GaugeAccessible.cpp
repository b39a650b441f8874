// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GaugeAccessible.h"

#include <QCoreApplication>
#include <cmath>
#include <mutex>

#include "gui/KeyboardStateText.h"
#include "res/OwnerDrawButton.h"
#include "session/FormatThousands.h"

namespace quellmark {
namespace {

// Lets screen readers read a custom-drawn button as a gauge. The reading lives in a dynamic
// property of the button, which is also the mark by which the factory knows a gauge. MarkAsGauge
// comes first, as it installs the factory and sets the property; UpdateGaugeReading then replaces
// the reading. The interface keeps no copy but fetches the property at each query, so it answers
// with the latest one.
constexpr char kReadingProperty[] = "quellmarkGaugeReading";

// Returning null leaves the object to Qt's other factories. The name has to match the
// meta-object's, namespace included, or no gauge is recognised; it is also what justifies the
// static_cast.
QAccessibleInterface* MakeGaugeAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("quellmark::OwnerDrawButton") || object == nullptr ||
      !object->property(kReadingProperty).isValid())
    return nullptr;
  return new GaugeAccessible(static_cast<OwnerDrawButton*>(object));
}

// The count as the ring writes it, as a number: truncated, and 0 where it cannot be one.
qint64 WholeClicks(float count) {
  // Converting a float outside the range of qint64 is undefined behaviour; this bound lies just
  // below 2^63, about 9.223e18. So 999.9 gives 999, and infinity gives 0.
  constexpr float kBeyond = 9.2e18F;
  return std::isfinite(count) && std::fabs(count) < kBeyond ? static_cast<qint64>(count) : 0;
}

}  // namespace

QString GaugeSpokenText(const GaugeReading& reading) {
  if (!reading.notice.isEmpty()) return reading.notice;
  return QCoreApplication::translate("GaugeAccessible", "%1 clicks, lock at %2")
      .arg(FormatClickCount(reading.clickCount),
           FormatThousands(static_cast<std::int64_t>(WholeClicks(reading.clickLimit))));
}

// A text, not a progress bar: a screen reader says a bar as a percentage of its maximum, and
// speaks its changes in the background, every few seconds, wherever the focus is.
GaugeAccessible::GaugeAccessible(OwnerDrawButton* gauge)
    : QAccessibleWidget(gauge, QAccessible::StaticText) {}

// The cast matters: with two base classes the value interface sits at its own address, and a void
// pointer to the whole object would be misread.
void* GaugeAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

// While a notice shows, the name is the notice, but the value is still the count.
QString GaugeAccessible::text(QAccessible::Text textType) const {
  const GaugeReading reading = GaugeReadingOf(*static_cast<OwnerDrawButton*>(widget()));
  switch (textType) {
    case QAccessible::Name:
      return GaugeSpokenText(reading);
    case QAccessible::Value:
      return FormatClickCount(reading.clickCount);
    case QAccessible::Description:
      return KeyboardStateText(reading.connected, reading.notice);
    default:
      return QAccessibleWidget::text(textType);
  }
}

QVariant GaugeAccessible::currentValue() const {
  return WholeClicks(GaugeReadingOf(*static_cast<OwnerDrawButton*>(widget())).clickCount);
}

QVariant GaugeAccessible::maximumValue() const {
  return static_cast<qint64>(GaugeReadingOf(*static_cast<OwnerDrawButton*>(widget())).clickLimit);
}

QVariant GaugeAccessible::minimumValue() const {
  return 0;
}

// No step to offer, since setCurrentValue ignores what it is given.
QVariant GaugeAccessible::minimumStepSize() const {
  return 0;
}

void MarkAsGauge(OwnerDrawButton& gauge, const GaugeReading& reading) {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&MakeGaugeAccessible); });
  // Set before the query below, because the factory turns away a button without this property.
  gauge.setProperty(kReadingProperty, QVariant::fromValue(reading));
  // An interface made before the mark reads the button, not the gauge.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&gauge);
  // Deleting the old interface drops it from Qt's cache, so the next query goes through the
  // factory again.
  if (made != nullptr && dynamic_cast<GaugeAccessible*>(made) == nullptr)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

// A button that was never handed a reading gives the default one: zeros, no notice, not connected.
GaugeReading GaugeReadingOf(const OwnerDrawButton& gauge) {
  return gauge.property(kReadingProperty).value<GaugeReading>();
}

// Compares the texts, not the numbers: under an unchanged notice, a count going from 10 to 20
// changes nothing spoken. The old reading has to be fetched before the property is overwritten.
GaugeChange UpdateGaugeReading(OwnerDrawButton& gauge, const GaugeReading& reading) {
  const GaugeReading before = GaugeReadingOf(gauge);
  gauge.setProperty(kReadingProperty, QVariant::fromValue(reading));
  return {GaugeSpokenText(before) != GaugeSpokenText(reading),
          KeyboardStateText(before.connected, before.notice) !=
              KeyboardStateText(reading.connected, reading.notice)};
}

}  // namespace quellmark
