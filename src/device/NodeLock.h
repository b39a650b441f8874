// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "util/Result.h"

namespace quellmark {

// The program that holds a keyboard for a transfer, as far as the system names it.
struct NodeHolder {
  std::optional<pid_t> pid;
  std::string program;  // its command name; empty when unknown
};

// "process 4242 (quellmarkctl)", "process 4242", or "another program" when nobody is named.
std::string DescribeHolder(const NodeHolder& holder);
// Process |pid| with its command name as the system lists it.
NodeHolder HolderOf(pid_t pid);

// How an attempt at a lock went.
enum class LockTry {
  kHeld,      // this object holds it now
  kConflict,  // another opening holds a lock that excludes it
  kFailed,    // the system cannot lock this node; see error()
};

// The keyboard is shared by every process on the machine, so every process of ours locks its
// device node: shared around each exchange, exclusive for a whole transfer. No exchange can then
// land inside another program's image, and a transfer waits for an exchange under way to end.
// The locks are flock()s on an opening of the node of its own (flock belongs to the open file, so
// two openings conflict even within one process): whoever can talk to the keyboard can open its
// node, nothing is left on disk, and the kernel lets go when the process ends, however it ends.
// Not thread-safe: its owner takes and lets go of locks one at a time.
class NodeLock {
 public:
  // Opens |path| to carry the locks; the system's reason when it cannot.
  static Result<std::shared_ptr<NodeLock>> Open(const std::string& path);
  // Whether |path| names a node on the file system. The built-in virtual keyboard has none and
  // lives in one process, whose exchanges never overlap: it takes no lock.
  static bool Guards(const std::string& path);

  ~NodeLock();
  NodeLock(const NodeLock&) = delete;
  NodeLock& operator=(const NodeLock&) = delete;

  // Take the lock without waiting (converting the one held, if any).
  LockTry TryShared();
  LockTry TryExclusive();
  // Lets go of the lock held, if any.
  void Unlock();
  // True while this object holds the exclusive lock.
  bool HoldsExclusive() const { return held_ == Held::kExclusive; }

  // Another opening's exclusive lock on the node: a transfer under way elsewhere, named when the
  // kernel names it. Nullopt while none holds one (only exchanges, or nothing).
  std::optional<NodeHolder> TransferElsewhere() const;
  // Any other opening's lock, exclusive first: who keeps a transfer from starting.
  NodeHolder AnyHolder() const;

  const std::string& path() const { return path_; }
  // Why the last attempt failed (kFailed).
  const std::string& error() const { return error_; }

 private:
  enum class Held { kNone, kShared, kExclusive };

  NodeLock(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  LockTry Try(int operation, Held mode);

  const int fd_;
  const std::string path_;
  Held held_ = Held::kNone;
  std::string error_;
};

// Holds a NodeLock's lock until it is destroyed or moved from; keeps the opening alive meanwhile,
// so that a link closing under it never lets an unlock reach another file.
class NodeLockHold {
 public:
  NodeLockHold() = default;
  explicit NodeLockHold(std::shared_ptr<NodeLock> lock) : lock_(std::move(lock)) {}
  ~NodeLockHold() { Release(); }
  NodeLockHold(NodeLockHold&& other) noexcept : lock_(std::move(other.lock_)) {}
  NodeLockHold& operator=(NodeLockHold&& other) noexcept {
    if (this != &other) {
      Release();
      lock_ = std::move(other.lock_);
    }
    return *this;
  }
  NodeLockHold(const NodeLockHold&) = delete;
  NodeLockHold& operator=(const NodeLockHold&) = delete;

  // True while a lock is held through this object.
  bool Holds() const { return lock_ != nullptr; }
  void Release() {
    if (lock_) lock_->Unlock();
    lock_.reset();
  }

 private:
  std::shared_ptr<NodeLock> lock_;
};

}  // namespace quellmark
