// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "cli/KeyboardSession.h"
#include "update/FirmwareVersionReadout.h"
#include "update/ReadoutTimings.h"

namespace quellmark::cli {

// How long the command line waits for the keyboard to report ready, unless told otherwise.
inline constexpr double kDefaultReadyTimeoutSeconds = 10.0;

// The firmware version readout on the session's keyboard, given up (kStopped) when the keyboard
// has not reported ready within |limit|, and ended at once when the keyboard goes away.
VersionReadout ReadVersionsWithin(KeyboardSession& session, std::chrono::duration<double> limit,
                                  ReadoutTimings timings = {});

// Why a readout gave no versions: a stable word for scripts and one line for the user.
struct ReadoutFailure {
  std::string reason;  // "not-ready", "no-reply", "foreign-reply", "unplugged", ...
  std::string line;
};

// Nullopt when |readout| read the versions (known or not).
std::optional<ReadoutFailure> DescribeReadoutFailure(const VersionReadout& readout,
                                                     KeyboardSession& session,
                                                     std::chrono::duration<double> limit);

}  // namespace quellmark::cli
