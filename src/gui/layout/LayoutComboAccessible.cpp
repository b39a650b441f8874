// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/layout/LayoutComboAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <mutex>

namespace quellmark {
namespace {

// Gives a marked combo box an accessible interface that reports the current item as its value and
// as readable text. MarkAsLayoutCombo installs the factory once for the program, and the factory
// recognises its combo boxes by the property set here.
constexpr char kLayoutComboProperty[] = "quellmarkLayoutCombo";

QAccessibleInterface* MakeLayoutComboAccessible(const QString&, QObject* object) {
  auto* combo = qobject_cast<QComboBox*>(object);
  // A null result lets Qt go on to its other factories for this object.
  if (combo == nullptr || !combo->property(kLayoutComboProperty).toBool()) return nullptr;
  return new LayoutComboAccessible(combo);
}

}  // namespace

LayoutComboAccessible::LayoutComboAccessible(QComboBox* combo)
    : QAccessibleWidget(combo, QAccessible::ComboBox) {}

QString LayoutComboAccessible::Chosen() const {
  return static_cast<QComboBox*>(widget())->currentText();
}

void* LayoutComboAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The caller gets a bare void*, so the cast must pick the text interface's own base subobject,
  // whose address can differ from this.
  if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QAccessible::State LayoutComboAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.expandable = true;
  state.expanded = static_cast<QComboBox*>(widget())->view()->isVisible();
  state.collapsed = !state.expanded;
  state.readOnly = true;
  return state;
}

QString LayoutComboAccessible::text(QAccessible::Text textType) const {
  if (textType == QAccessible::Value) return Chosen();
  return QAccessibleWidget::text(textType);
}

void MarkAsLayoutCombo(QComboBox& combo) {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&MakeLayoutComboAccessible); });
  // Set before the query below, which may itself build the interface and must then find the mark.
  combo.setProperty(kLayoutComboProperty, true);
  // An interface made before the mark reads Qt's combo box.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&combo);
  if (made != nullptr && dynamic_cast<LayoutComboAccessible*>(made) == nullptr)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace quellmark
