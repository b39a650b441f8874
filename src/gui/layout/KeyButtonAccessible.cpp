// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/KeyButtonAccessible.h"

#include <QAbstractButton>
#include <mutex>

#include "gui/AccessibleAnnouncement.h"

namespace quellmark {
namespace {

constexpr char kKeyButtonProperty[] = "quellmarkKeyButton";
constexpr char kHeldProperty[] = "quellmarkKeyHeld";
constexpr char kNameProperty[] = "quellmarkKeyName";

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

QString KeyButtonAccessible::text(QAccessible::Text textType) const {
  if (textType == QAccessible::Name && key()->property(kNameProperty).isValid())
    return key()->property(kNameProperty).toString();
  return QAccessibleWidget::text(textType);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> KeyButtonAccessible::relations(
    QAccessible::Relation match) const {
  // The number printed beside the key is in its name already; as its label too, a screen
  // reader would say it twice.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found =
      QAccessibleWidget::relations(match);
  found.removeIf([](const auto& relation) { return relation.second & QAccessible::Label; });
  return found;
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

void ShowKey(QAbstractButton& key, const QString& legend, const QString& name) {
  const bool renamed = key.property(kNameProperty).toString() != name;
  key.setProperty(kNameProperty, name);
  if (key.text() != legend) {
    key.setText(legend);  // Qt tells of a new text as a new name: the name is read then
    return;
  }
  // A hidden key (the Custom grid of the collapsed window) is read afresh when it shows.
  if (!renamed || !key.isVisible()) return;
  QAccessibleEvent event(&key, QAccessible::NameChanged);
  Announce(event);
}

QString KeyName(const QAbstractButton& key) {
  return key.property(kNameProperty).toString();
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
