// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/LimitSliderAccessible.h"

#include <QSlider>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "gui/ClickLimit.h"
#include "session/FormatThousands.h"

namespace quellmark {
namespace {

// Lets assistive technology read and set the slider as a click limit while the widget itself keeps
// working in positions. A property marks the slider, the factory looks for that mark when Qt asks
// for an interface, and the interface converts between the two scales. They run in opposite
// directions, so the lowest position gives the maximum value.
constexpr char kLimitSliderProperty[] = "quellmarkLimitSlider";

int LimitAt(int position) {
  return static_cast<int>(ClickLimitForPosition(position));
}

QAccessibleInterface* MakeLimitSliderAccessible(const QString& className, QObject* object) {
  // Qt also tries the names of base classes, so a subclass of QSlider matches; null leaves the
  // object to other factories.
  if (className != QLatin1String("QSlider") || object == nullptr ||
      !object->property(kLimitSliderProperty).toBool())
    return nullptr;
  return new LimitSliderAccessible(static_cast<QSlider*>(object));
}

}  // namespace

LimitSliderAccessible::LimitSliderAccessible(QSlider* slider)
    : QAccessibleWidget(slider, QAccessible::Slider) {}

QSlider* LimitSliderAccessible::slider() const {
  return static_cast<QSlider*>(widget());
}

void* LimitSliderAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast must come before the conversion to void*: the value interface is a second base, at
  // another address than |this|.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString LimitSliderAccessible::text(QAccessible::Text textType) const {
  if (textType == QAccessible::Value)
    return FormatThousands(static_cast<std::int64_t>(LimitAt(slider()->value())));
  return QAccessibleWidget::text(textType);
}

QVariant LimitSliderAccessible::currentValue() const {
  return LimitAt(slider()->value());
}

void LimitSliderAccessible::setCurrentValue(const QVariant& value) {
  // The nearest position; a limit outside the range goes to its end.
  const double limit = value.toDouble();
  // 250,000 clicks give 1001 - 250 = 751; 250,400 give 750.6, rounded to 751 as well.
  const int position = static_cast<int>(std::lround(1001.0 - limit / 1000.0));
  slider()->setValue(std::clamp(position, kLimitSliderMinimum, kLimitSliderMaximum));
}

QVariant LimitSliderAccessible::maximumValue() const {
  return LimitAt(kLimitSliderMinimum);
}

QVariant LimitSliderAccessible::minimumValue() const {
  return LimitAt(kLimitSliderMaximum);
}

// The gap between the two smallest limits, which lie at the highest positions.
QVariant LimitSliderAccessible::minimumStepSize() const {
  return LimitAt(kLimitSliderMaximum - 1) - LimitAt(kLimitSliderMaximum);
}

void InstallLimitSliderAccessibility() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&MakeLimitSliderAccessible); });
}

void MarkAsLimitSlider(QSlider& slider) {
  slider.setProperty(kLimitSliderProperty, true);
  // An interface made before the mark (a value event while the dialog was built) reads positions.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&slider);
  // Dropping the cached interface makes the next query ask the factory again, which now finds the
  // mark.
  if (made != nullptr && dynamic_cast<LimitSliderAccessible*>(made) == nullptr)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace quellmark
