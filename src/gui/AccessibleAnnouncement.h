// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QAccessibleEvent;

namespace quellmark {

// Hands |event| to assistive technology. The changes the windows announce themselves go through
// here: where the platform has no accessibility bridge (the offscreen one of the tests), Qt drops
// them before any handler sees them.
void Announce(QAccessibleEvent& event);

// Whoever is to hear every event Announce hands on, besides assistive technology; empty: none.
using AnnouncementListener = std::function<void(QAccessibleEvent& event)>;
void SetAnnouncementListener(AnnouncementListener listener);

}  // namespace quellmark
