// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <stop_token>

#include "device/CommandCodes.h"
#include "device/DeviceLink.h"
#include "update/ImageSource.h"
#include "update/TransferOutcome.h"
#include "update/TransferTimings.h"

namespace quellmark {

// Called after every data report with the bytes sent so far and the image's length.
using TransferProgress = std::function<void(std::uint64_t sent, std::uint64_t total)>;

// Sends |image| under |headerCommand| (0x12, 0x13 or 0x14) as one exchange: reads it once for
// its length and sums, sends the header and waits for one answer, then streams 16-byte data
// reports with a block check after every 1024 bytes and waits for each block's answer (type =
// |headerCommand|; 1 accepts, 2 rejects, anything else is not the answer). A stop request is
// honoured between reports and inside every wait. Returns why it ended.
TransferOutcome TransferImage(DeviceLink& link, Command headerCommand, ImageSource& image,
                              const TransferProgress& progress, std::stop_token stop,
                              TransferTimings timings = {});

}  // namespace quellmark
