// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/NodeLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <system_error>
#include <vector>

#include "device/FlockHolder.h"

namespace quellmark {
namespace {

// A command name is at most 15 characters (TASK_COMM_LEN less its end).
constexpr std::size_t kCommandNameLimit = 64;

// Empty when the entry cannot be opened, for instance because the process has ended since it was
// listed; DescribeHolder then gives the number alone.
std::string ProgramOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/comm", std::ios::binary);
  if (!in) return {};
  std::array<char, kCommandNameLimit> name{};
  in.read(name.data(), static_cast<std::streamsize>(name.size()));
  std::string program(name.data(), static_cast<std::size_t>(in.gcount()));
  // The kernel ends the name with a newline, which would otherwise show up inside the parentheses
  // of DescribeHolder.
  while (!program.empty() && program.back() == '\n')
    program.pop_back();
  return program;
}

}  // namespace

NodeHolder HolderOf(pid_t pid) {
  return {pid, ProgramOf(pid)};
}

std::string DescribeHolder(const NodeHolder& holder) {
  if (!holder.pid) return "another program";
  std::string text = "process " + std::to_string(*holder.pid);
  if (!holder.program.empty()) text += " (" + holder.program + ")";
  return text;
}

// Only an absolute path counts as a node.
bool NodeLock::Guards(const std::string& path) {
  return path.starts_with('/');
}

Result<std::shared_ptr<NodeLock>> NodeLock::Open(const std::string& path) {
  // Read-only and without waiting: this opening is never read, it only carries the locks, and
  // the node must not become a terminal's controlling one where it is emulated by a pty.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Failed{"cannot open " + path + ": " + std::generic_category().message(errno)};
  // From here the object owns the descriptor and closes it in its destructor.
  return std::shared_ptr<NodeLock>(new NodeLock(fd, path));
}

// Closing the opening also gives up a flock still held on it, so no Unlock has to come first.
NodeLock::~NodeLock() {
  ::close(fd_);
}

LockTry NodeLock::TryShared() {
  return Try(LOCK_SH, Held::kShared);
}

LockTry NodeLock::TryExclusive() {
  return Try(LOCK_EX, Held::kExclusive);
}

// LOCK_NB makes flock return at once instead of waiting for the other holder. A conflict is an
// expected answer and leaves error_ alone; only other errors fill it.
LockTry NodeLock::Try(int operation, Held mode) {
  while (::flock(fd_, operation | LOCK_NB) != 0) {
    // A signal cut the call short, which says nothing about the lock, so it is tried again.
    if (errno == EINTR) continue;
    if (errno == EWOULDBLOCK) return LockTry::kConflict;
    error_ = "cannot lock " + path_ + ": " + std::generic_category().message(errno);
    return LockTry::kFailed;
  }
  held_ = mode;
  return LockTry::kHeld;
}

void NodeLock::Unlock() {
  // Makes a repeated call harmless.
  if (held_ == Held::kNone) return;
  (void)::flock(fd_, LOCK_UN);
  held_ = Held::kNone;
}

namespace {

// Finds the node by device and inode, which is how the kernel's list identifies it, so the path it
// was opened by does not matter. A failed fstat gives the same empty result as a node nobody has
// locked.
std::vector<FlockHolding> OthersHoldings(int fd, bool holdsOne) {
  struct stat node {};
  if (::fstat(fd, &node) != 0) return {};
  std::vector<FlockHolding> holdings =
      FlockHoldings({major(node.st_dev), minor(node.st_dev), node.st_ino});
  // This opening's own lock is listed under this process: drop one entry of ours for it.
  if (holdsOne) {
    // Only one entry goes, because another opening in this process may hold its own lock and must
    // still count: with pids 100, 100 and 200 listed and 100 being ours, 100 and 200 remain. Two
    // locks on one file can only both be shared, so it does not matter which is dropped.
    const auto own = std::find_if(holdings.begin(), holdings.end(),
                                  [](const FlockHolding& h) { return h.pid == ::getpid(); });
    if (own != holdings.end()) holdings.erase(own);
  }
  return holdings;
}

}  // namespace

std::optional<NodeHolder> NodeLock::TransferElsewhere() const {
  // flock allows one exclusive holder at a time, so the first found is the one.
  for (const FlockHolding& holding : OthersHoldings(fd_, held_ != Held::kNone)) {
    if (holding.exclusive) return HolderOf(holding.pid);
  }
  return std::nullopt;
}

NodeHolder NodeLock::AnyHolder() const {
  const std::vector<FlockHolding> holdings = OthersHoldings(fd_, held_ != Held::kNone);
  const auto exclusive = std::find_if(holdings.begin(), holdings.end(),
                                      [](const FlockHolding& h) { return h.exclusive; });
  if (exclusive != holdings.end()) return HolderOf(exclusive->pid);
  if (!holdings.empty()) return HolderOf(holdings.front().pid);
  // The list is read after the lock attempt, so the holder may have let go by now; DescribeHolder
  // turns this empty value into "another program".
  return {};
}

}  // namespace quellmark
