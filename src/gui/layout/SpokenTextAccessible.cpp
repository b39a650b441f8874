// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/SpokenTextAccessible.h"

#include <QPlainTextEdit>
#include <mutex>

namespace quellmark {
namespace {

// The words live in a dynamic property on the field, which ties the parts together. SetSpokenText
// writes it, the factory takes its presence as the sign to build a SpokenTextAccessible, and that
// object reads it anew for each request. InstallSpokenTextAccessibility has to run before a
// field's interface is built, or Qt builds its usual one.
constexpr char kSpokenTextProperty[] = "quellmarkSpokenText";

QAccessibleInterface* MakeSpokenTextAccessible(const QString&, QObject* object) {
  auto* field = qobject_cast<QPlainTextEdit*>(object);
  // Null leaves the object to Qt's other factories.
  if (field == nullptr || !field->property(kSpokenTextProperty).isValid()) return nullptr;
  return new SpokenTextAccessible(field);
}

}  // namespace

SpokenTextAccessible::SpokenTextAccessible(QPlainTextEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText) {}

QString SpokenTextAccessible::Words() const {
  return widget()->property(kSpokenTextProperty).toString();
}

void* SpokenTextAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast picks the text interface's base subobject; a void pointer to the whole object would
  // have the wrong address.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State SpokenTextAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.readOnly = true;
  state.multiLine = true;
  return state;
}

QString SpokenTextAccessible::text(QAccessible::Text textType) const {
  if (textType == QAccessible::Value) return Words();
  return QAccessibleWidget::text(textType);
}

void InstallSpokenTextAccessibility() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&MakeSpokenTextAccessible); });
}

void SetSpokenText(QPlainTextEdit& field, const QString& shown, const QString& words) {
  const QVariant before = field.property(kSpokenTextProperty);
  // Set before the query below, which may build the interface through the factory and needs the
  // property there.
  field.setProperty(kSpokenTextProperty, words);
  if (!before.isValid()) {
    // An interface made before the words reads the symbols.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&field);
    // Qt caches interfaces, so the old one must go before the factory is asked again.
    if (made != nullptr && dynamic_cast<SpokenTextAccessible*>(made) == nullptr)
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
  field.setPlainText(shown);
  // The words replace the words, as the text interface reads them.
  QAccessibleTextUpdateEvent event(&field, 0, before.toString(), words);
  QAccessible::updateAccessibility(&event);
}

}  // namespace quellmark
