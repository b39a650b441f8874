#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "device/DeviceLink.h"
#include "update/TransferOutcome.h"

namespace quellmark {

// One transfer per keyboard across processes: an advisory lock (flock) on a file named after
// the keyboard's device path in the user's runtime folder, held for as long as this object
// lives. The kernel lets it go when the process ends, however it ends.
class KeyboardTransferLock {
 public:
  // Takes the lock for |devicePath| without waiting. Null when another holder has it, with
  // *holder set to that holder's process id when it could be read; null with *error when the
  // lock file cannot be made.
  static std::unique_ptr<KeyboardTransferLock> Take(const std::filesystem::path& folder,
                                                    const std::string& devicePath,
                                                    std::optional<pid_t>* holder,
                                                    std::string* error);
  ~KeyboardTransferLock();
  KeyboardTransferLock(const KeyboardTransferLock&) = delete;
  KeyboardTransferLock& operator=(const KeyboardTransferLock&) = delete;

  // The lock file's name for |devicePath|: "quellmark-transfer-" and the path with every
  // character but letters, digits, '.' and '-' made '_'.
  static std::string FileName(const std::string& devicePath);

 private:
  explicit KeyboardTransferLock(int fd) : fd_(fd) {}

  int fd_;
};

// Takes the lock for the keyboard that |link| has open into *lock. Nullopt when the transfer may
// go on: with the lock, or without it when no keyboard is open, when |lockFolder| is empty (the
// caller holds it) or when the lock file cannot be made (logged; the lock only guards against a
// second program). The outcome kBusy, to be returned
// with nothing sent, when another transfer holds it.
std::optional<TransferOutcome> LockKeyboardForTransfer(const DeviceLink& link,
                                                       const std::filesystem::path& lockFolder,
                                                       std::unique_ptr<KeyboardTransferLock>* lock);

}  // namespace quellmark
