#pragma once

#include <filesystem>
#include <stop_token>

#include "device/DeviceLink.h"
#include "device/ReplySink.h"
#include "update/ImageTransfer.h"
#include "update/Processor.h"
#include "update/TransferOutcome.h"
#include "update/TransferTimings.h"

namespace quellmark {

// Sends the firmware file |chosenFile| to |processor|: makes the copy "temp" in |copyFolder|
// (the program's folder when writable, else the per-user data folder), transfers the copy and
// deletes it whatever the end. kReadFailed, with nothing sent, when the file cannot be read or
// copied.
TransferOutcome TransferFirmwareFile(DeviceLink& link, ReplySink& sink,
                                     const std::filesystem::path& chosenFile, Processor processor,
                                     const std::filesystem::path& copyFolder,
                                     const TransferProgress& progress, std::stop_token stop,
                                     TransferTimings timings = {});

}  // namespace quellmark
