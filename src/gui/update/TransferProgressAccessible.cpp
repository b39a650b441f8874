// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/update/TransferProgressAccessible.h"

#include <QLabel>
#include <QProgressBar>
#include <QStringList>
#include <mutex>

namespace quellmark {
namespace {

// The object names of the bar's labels; a property, so the interface Qt makes later finds them.
constexpr char kLabelsProperty[] = "quellmarkLabelledBy";

// Qt asks with the class names of an object from the most derived up to its bases, so a subclass
// of QProgressBar matches too once its base is reached. A null result lets Qt go on to its other
// factories, which is what a bar without the labels property gets.
QAccessibleInterface* MakeTransferProgressAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String("QProgressBar") || object == nullptr ||
      !object->property(kLabelsProperty).isValid())
    return nullptr;
  return new TransferProgressAccessible(static_cast<QProgressBar*>(object));
}

}  // namespace

TransferProgressAccessible::TransferProgressAccessible(QProgressBar* bar)
    : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

QProgressBar* TransferProgressAccessible::bar() const {
  return static_cast<QProgressBar*>(widget());
}

void* TransferProgressAccessible::interface_cast(QAccessible::InterfaceType type) {
  // The cast has to happen before the pointer becomes void*: with two base classes the value
  // interface lies at its own address inside the object.
  if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

QString TransferProgressAccessible::text(QAccessible::Text textType) const {
  // The formatted text, not the bare number: with Qt's default format, 40 in a range of 0 to 100
  // reads "40%".
  if (textType == QAccessible::Value) return bar()->text();
  return QAccessibleWidget::text(textType);
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> TransferProgressAccessible::relations(
    QAccessible::Relation match) const {
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> found =
      QAccessibleWidget::relations(match);
  if (!(match & QAccessible::Label) || bar()->parentWidget() == nullptr) return found;
  for (const QString& name : bar()->property(kLabelsProperty).toStringList()) {
    // Labels are looked up by name at each query, so a label deleted in the meantime gives a null
    // pointer, for which Qt returns no interface, and is left out.
    auto* label = bar()->parentWidget()->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
    if (QAccessibleInterface* labelInterface = QAccessible::queryAccessibleInterface(label))
      found.append({labelInterface, QAccessible::Label});
  }
  return found;
}

QVariant TransferProgressAccessible::currentValue() const {
  return bar()->value();
}

QVariant TransferProgressAccessible::maximumValue() const {
  return bar()->maximum();
}

QVariant TransferProgressAccessible::minimumValue() const {
  return bar()->minimum();
}

QVariant TransferProgressAccessible::minimumStepSize() const {
  return 0;
}

void LabelTransferProgress(QProgressBar& bar, const QList<QLabel*>& labels) {
  static std::once_flag installed;
  // One factory serves all bars, so it is installed on the first call only; the property tells
  // which bars it applies to.
  std::call_once(installed, [] { QAccessible::installFactory(&MakeTransferProgressAccessible); });
  QStringList names;
  // The names are the only link to the labels, so each label needs an object name that is unique
  // among the bar's siblings.
  for (const QLabel* label : labels)
    names << label->objectName();
  bar.setProperty(kLabelsProperty, names);
  // An interface made before (a value event while the bar was set up) knows no labels.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&bar);
  // Qt caches the interface of an object. One of the right class can stay, as it reads the
  // property anew each time; another class is deleted so that the next query goes through the
  // factory.
  if (made != nullptr && dynamic_cast<TransferProgressAccessible*>(made) == nullptr)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

}  // namespace quellmark
