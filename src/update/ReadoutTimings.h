// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace quellmark {

// The waits of the firmware version readout. Tests shorten them.
struct ReadoutTimings {
  // Pause between two readiness queries.
  std::chrono::milliseconds pollInterval{100};
};

}  // namespace quellmark
