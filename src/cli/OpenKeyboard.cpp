// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OpenKeyboard.h"

#include <chrono>
#include <cmath>
#include <string>

#include "cli/Cli.h"

namespace quellmark::cli {

// Opens the session's keyboard with the context's busyWait as the limit and hands Open a callback
// that words the busy notice from the path and detail it is given.
ExchangeResult OpenWaitingForTransfer(Cli& cli, KeyboardSession& session) {
  const std::chrono::milliseconds wait = cli.context().busyWait;
  return session.Open(wait, [&cli, wait](const ExchangeResult& busy) {
    // Rounds up, so 1500 ms is announced as 2 s.
    const auto seconds =
        static_cast<long long>(std::ceil(std::chrono::duration<double>(wait).count()));
    cli.PrintError("the keyboard at " + busy.path + " is busy with a transfer by " + busy.detail +
                   "; waiting up to " + std::to_string(seconds) + " s for it to end");
  });
}

}  // namespace quellmark::cli
