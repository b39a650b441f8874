// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace quellmark {

// The waits of an image transfer beyond the link's own. Tests shorten them.
struct TransferTimings {
  // How long a block check may go without a valid answer before the transfer ends.
  std::chrono::milliseconds blockAnswerLimit{10000};
  // How long a transfer waits for other programs' exchanges with the keyboard to end before it
  // takes the keyboard; each is over within a few reply waits.
  std::chrono::milliseconds lockPatience{3000};
};

}  // namespace quellmark
