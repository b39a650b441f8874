// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <stop_token>

#include "device/DeviceLink.h"
#include "update/ImageTransfer.h"
#include "update/Processor.h"
#include "update/TransferOutcome.h"
#include "update/TransferTimings.h"

namespace quellmark {

// Sends the firmware file |chosenFile| to |processor|: makes a private copy of it in
// |copyFolder| (TransferCopy), transfers the copy and deletes it whatever the end. Nothing is
// sent when the file cannot be read or is no regular file (kReadFailed), when the copy cannot be
// made (kCopyFailed) or when a stop request comes while copying (kStopped).
TransferOutcome TransferFirmwareFile(DeviceLink& link, const std::filesystem::path& chosenFile,
                                     Processor processor, const std::filesystem::path& copyFolder,
                                     const TransferProgress& progress, std::stop_token stop,
                                     TransferTimings timings = {});

}  // namespace quellmark
