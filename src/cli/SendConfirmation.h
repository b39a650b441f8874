// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "cli/CliContext.h"

namespace quellmark::cli {

// Whether a command that is about to send may go on. On a terminal it asks |question| and
// reads the answer: only "y" or "yes" (any case) go on; anything else, an empty line or the end
// of the input is no. Without a terminal, or with |skip| (--yes), it goes on without asking.
bool ConfirmSending(const CliContext& context, const std::string& question, bool skip);

// Whether ConfirmSending would ask.
bool WillAskBeforeSending(const CliContext& context, bool skip);

}  // namespace quellmark::cli
