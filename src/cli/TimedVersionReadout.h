// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "cli/CommandFailure.h"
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

// The step a version readout reports its failures under.
inline constexpr const char* kReadVersionsStep = "read the versions";

// Why a readout gave no versions, under kReadVersionsStep: the reason is "not-ready" when the
// keyboard never reported ready, else the exchange's word ("no-reply", "foreign-reply",
// "unplugged"...). Nullopt when |readout| read the versions (known or not).
std::optional<CommandFailure> DescribeReadoutFailure(const VersionReadout& readout,
                                                     KeyboardSession& session,
                                                     std::chrono::duration<double> limit);

}  // namespace quellmark::cli
