// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/DoctorFacts.h"

namespace quellmark::cli {

// One line of "doctor": what it found and, when that is wrong, what to do.
struct DoctorCheck {
  enum class State { kPassed, kFailed, kSkipped };
  std::string name;  // a stable word for scripts: "keyboard", "node", "rule", ...
  State state = State::kSkipped;
  std::string finding;
  std::string nextStep;  // empty for a check that passed
};

// The checks in the order a user works through them: the keyboard, its node, the udev rule,
// whether this user can open it, whether a transfer holds it, the window's platform plugin, the
// data folder and the two files kept there. A check that needs what an earlier one did not
// find is skipped.
std::vector<DoctorCheck> Diagnose(const DoctorFacts& facts);

// Whether every check passed or was skipped for a reason that is no fault (a keyboard without a
// node).
bool AllPassed(const std::vector<DoctorCheck>& checks);

// The entries of an access ACL as the kernel stores it in the "system.posix_acl_access"
// attribute: a 4-byte version (2), then 8 bytes an entry (tag, permissions, id; little-endian).
// Empty for anything else.
std::vector<AclEntry> ParseAccessAcl(std::span<const std::uint8_t> attribute);

// How |user| may open |node| for reading and writing by its owner, group, ACL and mode, as the
// kernel decides it: "as root", "as its owner", "through the ACL entry for you"...; nullopt when
// they do not let them.
std::optional<std::string> OpenPermission(const NodeFacts& node, const UserFacts& user);

// A USB release number as it is written: 0x0100 is "1.00".
std::string ReleaseText(std::uint16_t release);

}  // namespace quellmark::cli
