// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stop_token>

#include "device/DeviceLink.h"
#include "update/TransferOutcome.h"
#include "update/TransferTimings.h"
#include "util/Result.h"

namespace quellmark {

// Takes the keyboard that |link| has open for a whole transfer (DeviceLink::HoldForTransfer),
// waiting up to |timings.lockPatience| for other programs' exchanges. kBusy, naming the holder,
// to be returned with nothing sent when another program transfers to it. An empty hold when the
// caller holds it already or there is nothing to lock.
Result<NodeLockHold, TransferOutcome> HoldKeyboardForTransfer(DeviceLink& link,
                                                              const TransferTimings& timings,
                                                              std::stop_token stop);

// The outcome of a transfer that another program's transfer kept from the keyboard at |path|;
// |holder| names that program (DescribeHolder).
TransferOutcome BusyOutcome(const std::string& path, const std::string& holder);

}  // namespace quellmark
