// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/AccessibleAnnouncement.h"

#include <QAccessible>
#include <utility>

namespace quellmark {
namespace {

// Made on first use, so a listener can be set whatever order static objects are initialised in.
AnnouncementListener& Listener() {
  static AnnouncementListener listener;
  return listener;
}

}  // namespace

void Announce(QAccessibleEvent& event) {
  if (const AnnouncementListener& listener = Listener()) listener(event);
  QAccessible::updateAccessibility(&event);
}

void SetAnnouncementListener(AnnouncementListener listener) {
  // Replaces the previous listener; an empty one ends the listening.
  Listener() = std::move(listener);
}

}  // namespace quellmark
