// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandFailure.h"

namespace quellmark::cli {

// The outcome is not checked here, so pass only an exchange that failed.
CommandFailure FailureOf(const ExchangeResult& result) {
  return {result.step, std::string(OutcomeName(result.outcome)), DescribeFailure(result)};
}

// nlohmann/json turns a braced list of string-keyed pairs into an object, hence the doubled
// braces.
nlohmann::json FailureJson(const CommandFailure& failure) {
  return {{"error",
           {{"step", failure.step}, {"reason", failure.reason}, {"message", failure.message}}}};
}

}  // namespace quellmark::cli
