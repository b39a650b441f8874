// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/CliContext.h"

namespace quellmark::cli {

// Whether a command that is about to send may go on. With |skip| (--yes) it goes on without
// asking. On a terminal it asks |question| and reads the answer: only "y" or "yes" (any case)
// go on; anything else, an empty line or the end of the input is no. Without a terminal there
// is no one to ask, and nothing is sent unasked: it does not go on.
bool ConfirmSending(const CliContext& context, const std::string& question, bool skip);

// Whether ConfirmSending would ask.
bool WillAskBeforeSending(const CliContext& context, bool skip);

// Whether a command that sends must refuse before it starts: there is no terminal to ask on and
// no --yes (|skip|) to go on without asking.
bool MustRefuseUnasked(const CliContext& context, bool skip);

}  // namespace quellmark::cli
