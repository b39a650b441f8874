// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

#include "update/TransferOutcome.h"

namespace quellmark::cli {

// A stable word for scripts for why a transfer ended: the exchange's words ("done",
// "no-reply", "unplugged"...) and a transfer's own ("block-rejected", "busy"...).
std::string_view EndCauseName(const EndCause& cause);

// A transfer's end as the firmware commands print it with --json: whether the keyboard accepted
// the last block, the cause, where it was (phase, block, bytes sent of the image's length) and
// the line the text output says.
nlohmann::json TransferOutcomeJson(const TransferOutcome& outcome);

}  // namespace quellmark::cli
