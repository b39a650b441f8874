// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "device/DeviceLink.h"
#include "update/TransferOutcome.h"

namespace quellmark {

class KeyboardTransferLock;

// How taking the transfer lock went: held, refused because another holds it, or not possible.
struct KeyboardLockAttempt {
  std::unique_ptr<KeyboardTransferLock> lock;  // set when this process holds it now
  bool busy = false;                           // another transfer holds it
  std::optional<pid_t> holder;                 // that transfer's process, when the kernel names it
  std::string error;                           // the node could not be opened or locked
  bool noNode = false;  // nothing has the path: a keyboard just pulled out, or a replayed one
};

// One transfer per keyboard for every process on the machine: an advisory lock (flock) on the
// keyboard's own device node, held for as long as this object lives. Whoever can talk to the
// keyboard can open its node, whatever user, environment or folder it runs with; nothing is left
// on disk, and the kernel lets the lock go when the process ends, however it ends.
class KeyboardTransferLock {
 public:
  // Takes the lock on |devicePath| without waiting.
  static KeyboardLockAttempt Take(const std::string& devicePath);
  ~KeyboardTransferLock();
  KeyboardTransferLock(const KeyboardTransferLock&) = delete;
  KeyboardTransferLock& operator=(const KeyboardTransferLock&) = delete;

  // Whether |devicePath| names a node on the file system. The built-in virtual keyboard has
  // none and lives in one process, whose transfers never overlap: it takes no lock.
  static bool Guards(const std::string& devicePath);

 private:
  explicit KeyboardTransferLock(int fd) : fd_(fd) {}

  int fd_;
};

// Takes the lock on |devicePath| into *lock. Nullopt when the transfer may go on: with the lock,
// or without it when the path names no node or the node cannot be locked (logged; the lock only
// guards against a second transfer). The outcome kBusy, naming the holder, to be returned with
// nothing sent, when another transfer holds it.
std::optional<TransferOutcome> LockKeyboardAt(const std::string& devicePath,
                                              std::unique_ptr<KeyboardTransferLock>* lock);

// LockKeyboardAt for the keyboard that |link| has open, when |takeLock| (false: the caller holds
// it already); nullopt without a lock when no keyboard is open.
std::optional<TransferOutcome> LockKeyboardForTransfer(const DeviceLink& link, bool takeLock,
                                                       std::unique_ptr<KeyboardTransferLock>* lock);

}  // namespace quellmark
