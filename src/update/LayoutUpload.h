#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stop_token>

#include "device/DeviceCommands.h"
#include "device/DeviceLink.h"
#include "update/ImageTransfer.h"
#include "update/TransferFolders.h"
#include "update/TransferOutcome.h"
#include "update/TransferTimings.h"
#include "util/LayoutConfigFileName.h"

namespace quellmark {

inline constexpr std::size_t kLayoutConfigSize = 4096;

// Takes the keyboard's transfer lock in |folders.locks| (kBusy with nothing sent or written when
// another process holds it), sends |deviceName| (no exchange when it is all zero), writes |image|
// to |folders.files|/layout_config.bin through a temporary file (even when no keyboard is
// connected; a new file as the umask allows), then sends that file under header 0x14; only
// answers of type 0x14 count. |progress| (may be empty) hears of every data report sent, as for
// firmware. kWriteFailed, with nothing sent after the name, when the file cannot be written.
TransferOutcome UploadLayoutConfiguration(DeviceLink& link, const DeviceName& deviceName,
                                          std::span<const std::uint8_t, kLayoutConfigSize> image,
                                          const TransferFolders& folders,
                                          const TransferProgress& progress, std::stop_token stop,
                                          TransferTimings timings = {});

}  // namespace quellmark
