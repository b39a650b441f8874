// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/DoctorFacts.h"
#include "device/FlockHolder.h"
#include "device/HidTransport.h"

namespace quellmark::cli {

// The rule this version installs, and its file name.
std::string_view ShippedUdevRule();
inline constexpr char kUdevRuleName[] = "70-quellmark.rules";

// The processes holding a flock on |file| in |procLocks| (the text of /proc/locks): the one that
// holds it exclusively, as a transfer does, and those sharing it, as exchanges may.
std::optional<pid_t> ExclusiveFlockHolderIn(std::string_view procLocks, const LockedFile& file);
std::vector<pid_t> SharedFlockHoldersIn(std::string_view procLocks, const LockedFile& file);

// The active session's user in the text of a logind seat file; nullopt when none is active.
std::optional<uid_t> ActiveUserOfSeat(std::string_view seatFile);

// Looks at the keyboard |transport| lists (the one at |chosenPath| when given), its node, the
// rule, the locks, Qt's plugins and |dataFolder|. It opens the node to see whether it can and
// closes it at once; nothing is sent.
DoctorFacts GatherDoctorFacts(HidTransport& transport, const std::string& chosenPath,
                              const std::string& dataFolder, const DoctorPlaces& places);

}  // namespace quellmark::cli
