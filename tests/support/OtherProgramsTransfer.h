// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <unistd.h>

#include <memory>
#include <string>

#include "device/NodeLock.h"

namespace quellmark::testing {

// Holds a keyboard's node as another program's transfer does: the exclusive lock on an opening
// of its own (flock conflicts between two openings in one process as between two processes).
class OtherProgramsTransfer {
 public:
  explicit OtherProgramsTransfer(const std::string& node) {
    if (Result<std::shared_ptr<NodeLock>> opened = NodeLock::Open(node)) {
      lock_ = std::move(*opened);
      if (lock_->TryExclusive() != LockTry::kHeld) lock_.reset();
    }
  }
  bool Holds() const { return lock_ != nullptr; }
  // The transfer is over.
  void End() { lock_.reset(); }
  // How the programs name the holder: this test process.
  static std::string Holder() { return DescribeHolder(HolderOf(::getpid())); }

 private:
  std::shared_ptr<NodeLock> lock_;
};

}  // namespace quellmark::testing
