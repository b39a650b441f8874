// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/FlockHolder.h"

#include <gtest/gtest.h>

namespace quellmark {
namespace {

// Runs FlockHoldingsIn over text in the form of /proc/locks; a line about another lock type or
// file adds nothing and does not hide a matching line after it.
TEST(FlockHolderTest, NamesTheProcessesHoldingAFlockOnThatFileOnlyAndHow) {
  // Major 0, minor 5, inode 1107, which the lines write as 00:05:1107: device numbers in
  // hexadecimal, the inode in decimal.
  const LockedFile node{0x0, 0x5, 1107};
  struct Case {
    const char* name;
    const char* locks;
    // Process ID and whether the lock is exclusive: WRITE gives true, READ gives false, in the
    // order of the lines.
    std::vector<FlockHolding> holdings;
  } cases[] = {
      {"a transfer", "1: FLOCK  ADVISORY  WRITE 4242 00:05:1107 0 EOF\n", {{4242, true}}},
      {"exchanges",
       "1: FLOCK  ADVISORY  READ 7 00:05:1107 0 EOF\n2: FLOCK ADVISORY READ 8 00:05:1107 0 EOF\n",
       {{7, false}, {8, false}}},
      {"among others",
       "1: POSIX  ADVISORY  WRITE 11 00:05:1107 0 EOF\n"
       "2: OFDLCK ADVISORY  READ  -1 00:05:1107 0 EOF\n"
       "3: FLOCK  ADVISORY  WRITE 12 00:05:1108 0 EOF\n"
       "4: FLOCK  ADVISORY  WRITE 13 01:05:1107 0 EOF\n"
       "5: FLOCK  ADVISORY  WRITE 4242 00:05:1107 0 EOF\n",
       {{4242, true}}},
      {"a waiter is no holder", "1: -> FLOCK  ADVISORY  WRITE 77 00:05:1107 0 EOF\n", {}},
      {"a process this namespace cannot see", "1: FLOCK  ADVISORY  WRITE 0 00:05:1107 0 EOF\n", {}},
      {"hexadecimal device numbers", "1: FLOCK  ADVISORY  WRITE 9 fd:1a:1107 0 EOF\n", {}},
      {"an access the kernel never lists for flock",
       "1: FLOCK  ADVISORY  UNLCK 9 00:05:1107 0 EOF\n",
       {}},
      {"nothing", "", {}},
      {"garbage", "FLOCK\n1: FLOCK ADVISORY\n1: FLOCK  ADVISORY  WRITE x 00:05:1107 0 EOF\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FlockHoldingsIn(c.locks, node), c.holdings);
  }
  // The line of the hexadecimal case again, now asked for with its own device: that case is empty
  // because fd:1a is another device, not because its letters fail to parse.
  EXPECT_EQ(FlockHoldingsIn("1: FLOCK  ADVISORY  WRITE 9 fd:1a:1107 0 EOF\n", {0xfd, 0x1a, 1107}),
            (std::vector<FlockHolding>{{9, true}}));
}

}  // namespace
}  // namespace quellmark
