// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

#include "update/ReadoutTimings.h"
#include "update/TransferTimings.h"

namespace quellmark {

// Every wait of the update dialog, the transfers it starts and the completion dialog. Tests
// shorten them; the defaults are the program's.
struct UpdateWindowTimings {
  ReadoutTimings readout;
  TransferTimings transfer;
  // One step of the completion dialog's countdown.
  std::chrono::milliseconds countdownTick{1000};
  // The progress text changes at most this often, so a fast keyboard cannot flood the window.
  std::chrono::milliseconds progressInterval{50};
};

}  // namespace quellmark
