// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace quellmark {

// Every wait of the device link. Tests shorten them; the defaults are the keyboard's.
struct LinkTimings {
  // How long SendReport waits for the previous write to finish.
  std::chrono::milliseconds sendWait{100};
  // How long WaitReply waits for an input report.
  std::chrono::milliseconds replyWait{500};
};

}  // namespace quellmark
