// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/GaugeAccessible.h"

#include <QCoreApplication>
#include <cmath>
#include <mutex>

#include "gui/AccessibleAnnouncement.h"
#include "gui/KeyboardStateText.h"
#include "res/OwnerDrawButton.h"
#include "session/FormatThousands.h"

namespace quellmark {
namespace {

constexpr char kReadingProperty[] = "quellmarkGaugeReading";

QAccessibleInterface* MakeGaugeAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("quellmark::OwnerDrawButton") || object == nullptr ||
      !object->property(kReadingProperty).isValid())
    return nullptr;
  return new GaugeAccessible(static_cast<OwnerDrawButton*>(object));
}

// The count as the ring writes it, as a number: truncated, and 0 where it cannot be one.
qint64 WholeClicks(float count) {
  constexpr float kBeyond = 9.2e18F;
  return std::isfinite(count) && std::fabs(count) < kBeyond ? static_cast<qint64>(count) : 0;
}

}  // namespace

GaugeAccessible::GaugeAccessible(OwnerDrawButton* gauge)
    : QAccessibleWidget(gauge, QAccessible::ProgressBar) {}

void* GaugeAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString GaugeAccessible::text(QAccessible::Text textType) const {
  const GaugeReading reading = GaugeReadingOf(*static_cast<OwnerDrawButton*>(widget()));
  switch (textType) {
    case QAccessible::Name:
      return QCoreApplication::translate("GaugeAccessible", "Click count");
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

QVariant GaugeAccessible::minimumStepSize() const {
  return 0;
}

void MarkAsGauge(OwnerDrawButton& gauge, const GaugeReading& reading) {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&MakeGaugeAccessible); });
  gauge.setProperty(kReadingProperty, QVariant::fromValue(reading));
  // An interface made before the mark reads the button, not the gauge.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&gauge);
  if (made != nullptr && dynamic_cast<GaugeAccessible*>(made) == nullptr)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

GaugeReading GaugeReadingOf(const OwnerDrawButton& gauge) {
  return gauge.property(kReadingProperty).value<GaugeReading>();
}

void UpdateGaugeReading(OwnerDrawButton& gauge, const GaugeReading& reading) {
  const GaugeReading before = GaugeReadingOf(gauge);
  if (before == reading) return;
  gauge.setProperty(kReadingProperty, QVariant::fromValue(reading));
  if (FormatClickCount(before.clickCount) != FormatClickCount(reading.clickCount) ||
      static_cast<qint64>(before.clickLimit) != static_cast<qint64>(reading.clickLimit)) {
    QAccessibleValueChangeEvent event(&gauge, WholeClicks(reading.clickCount));
    Announce(event);
  }
  const QString state = KeyboardStateText(reading.connected, reading.notice);
  if (KeyboardStateText(before.connected, before.notice) != state) {
    // The window says it too (Qt tells of that change), so that it is heard wherever the focus
    // is in the window.
    gauge.window()->setAccessibleDescription(state);
    QAccessibleEvent gaugeEvent(&gauge, QAccessible::DescriptionChanged);
    Announce(gaugeEvent);
  }
}

}  // namespace quellmark
