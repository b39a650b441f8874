// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include "device/LinkTimings.h"
#include "session/UpdateWindowTimings.h"

namespace quellmark {

// Every wait of the main window and its link. Tests shorten them; the defaults are the
// program's.
struct MainWindowTimings {
  LinkTimings link;
  // Pause between two searches for the keyboard.
  std::chrono::milliseconds searchPeriod{100};
  // Period of the keep-alive identification.
  std::chrono::milliseconds keepAlive{50'000};
  // The update dialog, its transfers and the completion dialog.
  UpdateWindowTimings update;
};

}  // namespace quellmark
