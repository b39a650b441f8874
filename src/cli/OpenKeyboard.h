// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cli/KeyboardSession.h"
#include "device/ExchangeOutcome.h"

namespace quellmark::cli {

class Cli;

// Opens |session|'s keyboard for a command that exchanges with it. While another program
// transfers to the keyboard, says so once on stderr and waits for the transfer to end, up to the
// context's busyWait; kBusy if it has not ended by then.
ExchangeResult OpenWaitingForTransfer(Cli& cli, KeyboardSession& session);

}  // namespace quellmark::cli
