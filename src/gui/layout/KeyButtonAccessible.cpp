// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/KeyButtonAccessible.h"

#include <QAbstractButton>
#include <mutex>

namespace quellmark {
namespace {

constexpr char kKeyButtonProperty[] = "quellmarkKeyButton";
constexpr char kHeldProperty[] = "quellmarkKeyHeld";

QAccessibleInterface* MakeKeyButtonAccessible(const QString&, QObject* object) {
  auto* key = qobject_cast<QAbstractButton*>(object);
  if (key == nullptr || !key->property(kKeyButtonProperty).toBool()) return nullptr;
  return new KeyButtonAccessible(key);
}

}  // namespace

KeyButtonAccessible::KeyButtonAccessible(QAbstractButton* key)
    : QAccessibleWidget(key, QAccessible::RadioButton) {}

QAbstractButton* KeyButtonAccessible::key() const {
  return static_cast<QAbstractButton*>(widget());
}

QAccessible::State KeyButtonAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.checkable = true;
  state.checked = key()->isChecked();
  state.pressed = key()->property(kHeldProperty).toBool();
  return state;
}

QStringList KeyButtonAccessible::actionNames() const {
  QStringList names = QAccessibleWidget::actionNames();
  if (widget()->isEnabled()) names.prepend(pressAction());
  return names;
}

void KeyButtonAccessible::doAction(const QString& actionName) {
  if (actionName == pressAction()) {
    if (widget()->isEnabled()) key()->click();
    return;
  }
  QAccessibleWidget::doAction(actionName);
}

void InstallKeyButtonAccessibility() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&MakeKeyButtonAccessible); });
}

void MarkAsKeyButton(QAbstractButton& key) {
  key.setProperty(kKeyButtonProperty, true);
  // An interface made before the mark reads a plain push button.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&key);
  if (made != nullptr && dynamic_cast<KeyButtonAccessible*>(made) == nullptr)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

void SetKeyHeld(QAbstractButton& key, bool held) {
  if (key.property(kHeldProperty).toBool() == held) return;
  key.setProperty(kHeldProperty, held);
  QAccessible::State changed;
  changed.pressed = true;
  QAccessibleStateChangeEvent event(&key, changed);
  QAccessible::updateAccessibility(&event);
}

}  // namespace quellmark
