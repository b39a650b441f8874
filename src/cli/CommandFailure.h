// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "device/ExchangeOutcome.h"

namespace quellmark::cli {

// Why a command gave up: the step it was at, a stable word for scripts ("no-reply", "not-ready",
// "unplugged"...) and the sentence the user reads.
struct CommandFailure {
  std::string step;
  std::string reason;
  std::string message;
};

// An exchange that did not end kDone, as a command reports it.
CommandFailure FailureOf(const ExchangeResult& result);

// The error object every command prints with --json when it fails:
// {"error": {"step": ..., "reason": ..., "message": ...}}.
nlohmann::json FailureJson(const CommandFailure& failure);

}  // namespace quellmark::cli
