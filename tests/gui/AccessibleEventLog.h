// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QStringList>
#include <vector>

#include "gui/AccessibleAnnouncement.h"

namespace quellmark::testing {

// Every change the windows announce to assistive technology while it lives, with what the
// announcement would make a screen reader read. The offscreen platform has no accessibility
// bridge, so Qt's own update handler never sees an event there; the log listens where the windows
// hand their announcements on.
class AccessibleEventLog {
 public:
  struct Entry {
    const QObject* object;  // compared only: it may have gone since
    QAccessible::Event type;
    QString text;  // the name, description or value text announced, read at once
  };

  AccessibleEventLog() {
    SetAnnouncementListener([this](QAccessibleEvent& event) { Record(event); });
  }
  ~AccessibleEventLog() { SetAnnouncementListener({}); }
  AccessibleEventLog(const AccessibleEventLog&) = delete;
  AccessibleEventLog& operator=(const AccessibleEventLog&) = delete;

  void Clear() { entries_.clear(); }

  // What the announcements of |type| on |object| made readable, oldest first.
  QStringList Texts(const QObject* object, QAccessible::Event type) const {
    QStringList texts;
    for (const Entry& entry : entries_) {
      if (entry.object == object && entry.type == type) texts << entry.text;
    }
    return texts;
  }

 private:
  void Record(QAccessibleEvent& event) {
    Entry entry{event.object(), event.type(), {}};
    if (QAccessibleInterface* accessible = event.accessibleInterface()) {
      switch (event.type()) {
        case QAccessible::NameChanged:
          entry.text = accessible->text(QAccessible::Name);
          break;
        case QAccessible::DescriptionChanged:
          entry.text = accessible->text(QAccessible::Description);
          break;
        case QAccessible::ValueChanged:
          entry.text = accessible->text(QAccessible::Value);
          break;
        case QAccessible::ObjectShow:  // a notification: what it says
          entry.text = accessible->text(QAccessible::Name);
          break;
        default:
          break;
      }
    }
    entries_.push_back(entry);
  }

  std::vector<Entry> entries_;
};

}  // namespace quellmark::testing
