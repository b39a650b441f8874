// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/TransferLock.h"

#include <QString>

#include "update/UpdateLog.h"

namespace quellmark {

// Takes the keyboard for one transfer and turns a failed hold into the outcome that the transfer
// ends with. A hold that fails after a stop request ends as stopped, otherwise as busy. The busy
// outcome is logged where it is built and carries the device path and the holder as its detail.
TransferOutcome BusyOutcome(const std::string& path, const std::string& holder) {
  TransferOutcome busy;
  busy.cause = TransferFault::kBusy;
  busy.detail = path + ", by " + holder;
  qCWarning(lcUpdate).noquote() << "Transfer refused:"
                                << QString::fromStdString(DescribeOutcome(busy).English());
  return busy;
}

Result<NodeLockHold, TransferOutcome> HoldKeyboardForTransfer(DeviceLink& link,
                                                              const TransferTimings& timings,
                                                              std::stop_token stop) {
  Result<NodeLockHold, NodeHolder> hold = link.HoldForTransfer(timings.lockPatience, stop);
  if (hold) return std::move(*hold);
  // The wait can also fail because of the stop request, so this is checked before a holder is
  // blamed.
  if (stop.stop_requested()) {
    TransferOutcome stopped;
    stopped.cause = Outcome::kStopped;
    return Failed{stopped};
  }
  return Failed{BusyOutcome(link.devicePath(), DescribeHolder(hold.error()))};
}

}  // namespace quellmark
