// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <stop_token>

#include "device/DeviceLink.h"
#include "update/ImageTransfer.h"
#include "update/Processor.h"
#include "update/TransferFolders.h"
#include "update/TransferOutcome.h"
#include "update/TransferTimings.h"

namespace quellmark {

// A whole firmware update as the window's worker and the command line run it: the keyboard open
// on |link| (found and opened first when none is), held for the transfer unless the caller holds
// it (kBusy with nothing sent when another program transfers to it), the program identified twice
// (results not checked), then TransferFirmwareFile with the copy in |folders.files|. Blocks until
// it ends; a stop request is honoured at every step.
TransferOutcome RunFirmwareUpdate(DeviceLink& link, const std::filesystem::path& chosenFile,
                                  Processor processor, const TransferFolders& folders,
                                  const TransferProgress& progress, std::stop_token stop,
                                  TransferTimings timings = {});

}  // namespace quellmark
