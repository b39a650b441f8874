// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>

namespace quellmark {

// The waits of an image transfer beyond the link's own. Tests shorten them.
struct TransferTimings {
  // How long a block check may go without a valid answer before the transfer ends.
  std::chrono::milliseconds blockAnswerLimit{10000};
};

}  // namespace quellmark
