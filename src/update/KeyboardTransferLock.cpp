// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/KeyboardTransferLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <QString>

#include "update/FlockHolder.h"
#include "update/UpdateLog.h"

namespace quellmark {
namespace {

std::string SystemError(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::generic_category().message(error);
}

std::optional<pid_t> HolderOf(int fd) {
  struct stat node {};
  if (::fstat(fd, &node) != 0) return std::nullopt;
  return FlockHolder({major(node.st_dev), minor(node.st_dev), node.st_ino});
}

}  // namespace

bool KeyboardTransferLock::Guards(const std::string& devicePath) {
  return devicePath.starts_with('/');
}

KeyboardLockAttempt KeyboardTransferLock::Take(const std::string& devicePath) {
  KeyboardLockAttempt attempt;
  // Read-only and without waiting: this descriptor is never read, it only carries the lock, and
  // the node must not become a terminal's controlling one where it is emulated by a pty.
  const int fd = ::open(devicePath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    attempt.noNode = errno == ENOENT;
    attempt.error = SystemError("Cannot open", devicePath, errno);
    return attempt;
  }
  // flock belongs to this open file description: a second open conflicts even in one process.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    const int lockError = errno;
    if (lockError == EWOULDBLOCK) {
      attempt.busy = true;
      attempt.holder = HolderOf(fd);
    } else {
      attempt.error = SystemError("Cannot lock", devicePath, lockError);
    }
    ::close(fd);
    return attempt;
  }
  attempt.lock.reset(new KeyboardTransferLock(fd));
  return attempt;
}

KeyboardTransferLock::~KeyboardTransferLock() {
  ::close(fd_);
}

std::optional<TransferOutcome> LockKeyboardAt(const std::string& devicePath,
                                              std::unique_ptr<KeyboardTransferLock>* lock) {
  if (!KeyboardTransferLock::Guards(devicePath)) return std::nullopt;
  KeyboardLockAttempt attempt = KeyboardTransferLock::Take(devicePath);
  if (attempt.lock) {
    *lock = std::move(attempt.lock);
    return std::nullopt;
  }
  if (attempt.noNode) {
    // Nothing to guard: the transfer finds no keyboard there either.
    qCDebug(lcUpdate).noquote() << "Transfer without the keyboard's lock:"
                                << QString::fromStdString(attempt.error);
    return std::nullopt;
  }
  if (!attempt.busy) {
    qCWarning(lcUpdate).noquote() << "Transfer without the keyboard's lock:"
                                  << QString::fromStdString(attempt.error);
    return std::nullopt;
  }
  TransferOutcome busy;
  busy.cause = TransferFault::kBusy;
  busy.detail =
      devicePath + (attempt.holder ? ", by process " + std::to_string(*attempt.holder) : "");
  qCWarning(lcUpdate).noquote() << "Transfer refused:"
                                << QString::fromStdString(DescribeOutcome(busy).English());
  return busy;
}

std::optional<TransferOutcome> LockKeyboardForTransfer(
    const DeviceLink& link, bool takeLock, std::unique_ptr<KeyboardTransferLock>* lock) {
  if (!takeLock || !link.IsOpen()) return std::nullopt;
  return LockKeyboardAt(link.devicePath(), lock);
}

}  // namespace quellmark
