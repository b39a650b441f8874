// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace quellmark {

// The file a lock is on, as the kernel lists it: the device its file system is on and its inode.
struct LockedFile {
  unsigned major = 0;
  unsigned minor = 0;
  std::uint64_t inode = 0;
};

// The process holding a flock() on |file|, read from |procLocks| (the text of /proc/locks):
// "1: FLOCK  ADVISORY  WRITE 4242 00:05:1107 0 EOF". Waiters ("->"), other kinds of lock and a
// process the kernel cannot name here (pid 0 or below) do not count.
std::optional<pid_t> FlockHolderIn(std::string_view procLocks, const LockedFile& file);

// FlockHolderIn on this system's /proc/locks; nullopt when it cannot be read.
std::optional<pid_t> FlockHolder(const LockedFile& file);

}  // namespace quellmark
