// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/SpokenStatus.h"

#include <QAccessibleWidget>
#include <mutex>

#include "gui/AccessibleAnnouncement.h"

namespace quellmark {
namespace {

constexpr char kNotificationProperty[] = "quellmarkSpokenNotification";

// The bar and its notification both read the last message.
class SpokenStatusAccessible : public QAccessibleWidget {
 public:
  SpokenStatusAccessible(QWidget* widget, QAccessible::Role role, const SpokenStatus& status)
      : QAccessibleWidget(widget, role), status_(status) {}

  QString text(QAccessible::Text textType) const override {
    if (textType == QAccessible::Name) return status_.message();
    return QAccessibleWidget::text(textType);
  }

 private:
  const SpokenStatus& status_;
};

QAccessibleInterface* MakeSpokenStatusAccessible(const QString&, QObject* object) {
  if (auto* status = qobject_cast<SpokenStatus*>(object))
    return new SpokenStatusAccessible(status, QAccessible::StatusBar, *status);
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr || !widget->property(kNotificationProperty).toBool()) return nullptr;
  if (auto* status = qobject_cast<SpokenStatus*>(widget->parentWidget()))
    return new SpokenStatusAccessible(widget, QAccessible::Notification, *status);
  return nullptr;
}

}  // namespace

SpokenStatus::SpokenStatus() {
  static std::once_flag installed;
  std::call_once(installed, [] { QAccessible::installFactory(&MakeSpokenStatusAccessible); });
  notification_ = new QWidget(this);
  notification_->setProperty(kNotificationProperty, true);
  setFocusPolicy(Qt::NoFocus);
}

void SpokenStatus::Say(const QString& message) {
  message_ = message;
  // The notification is told as shown again: that is what is spoken, however often the same
  // message comes. Never shown for real, it is never told by Qt, with a stale message, as a
  // window opens.
  QAccessibleEvent event(notification_, QAccessible::ObjectShow);
  Announce(event);
}

}  // namespace quellmark
