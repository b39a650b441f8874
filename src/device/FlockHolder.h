// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace quellmark {

// The file a lock is on, as the kernel lists it: the device its file system is on and its inode.
struct LockedFile {
  unsigned major = 0;
  unsigned minor = 0;
  std::uint64_t inode = 0;
};

// One process holding a flock() on a file: exclusively (a transfer) or shared (an exchange).
struct FlockHolding {
  pid_t pid = 0;
  bool exclusive = false;

  bool operator==(const FlockHolding&) const = default;
};

// The flock() holders of |file| in |procLocks| (the text of /proc/locks), in its order:
// "1: FLOCK  ADVISORY  WRITE 4242 00:05:1107 0 EOF" (WRITE exclusive, READ shared). Waiters
// ("->"), other kinds of lock and a process the kernel cannot name here (pid 0 or below) do not
// count.
std::vector<FlockHolding> FlockHoldingsIn(std::string_view procLocks, const LockedFile& file);

// FlockHoldingsIn on this system's /proc/locks; empty when it cannot be read.
std::vector<FlockHolding> FlockHoldings(const LockedFile& file);

}  // namespace quellmark
