// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <stop_token>
#include <string>

#include "device/DeviceCommands.h"
#include "device/DeviceLink.h"
#include "update/ImageTransfer.h"
#include "update/TransferFolders.h"
#include "update/TransferOutcome.h"
#include "update/TransferTimings.h"
#include "util/LayoutConfigFileName.h"

namespace quellmark {

inline constexpr std::size_t kLayoutConfigSize = 4096;

// layout_config.bin as it was written for an upload: where it is, or why it could not be written.
struct LayoutFileWrite {
  std::filesystem::path path;
  std::string error;  // empty when written

  explicit operator bool() const { return error.empty(); }
};

// Writes |image| to |folder|/layout_config.bin through a temporary file (a new file as the umask
// allows). An upload writes it first: it is kept whether or not a keyboard is connected, and
// whether or not another transfer holds the keyboard.
LayoutFileWrite WriteLayoutConfigIntoFolder(const std::filesystem::path& folder,
                                            std::span<const std::uint8_t, kLayoutConfigSize> image);

// Sends the layout configuration |written| before: holds the keyboard for the transfer unless the
// caller holds it (kBusy with nothing sent when another program transfers to it),
// sends |deviceName| (no exchange when it is all zero), then the file under header 0x14; only
// answers of type 0x14 count. When the name's exchange fails nothing more is sent:
// kNameNotSet, with the exchange's failure in |detail| (kNotFound without a keyboard). |progress|
// (may be empty) hears of every data report sent, as for firmware. kWriteFailed, with nothing sent
// after the name, when the file could not be written.
TransferOutcome SendLayoutConfigFile(DeviceLink& link, const DeviceName& deviceName,
                                     const LayoutFileWrite& written,
                                     const TransferProgress& progress, std::stop_token stop,
                                     TransferTimings timings = {});

// WriteLayoutConfigIntoFolder into |folders.files|, then SendLayoutConfigFile.
TransferOutcome UploadLayoutConfiguration(DeviceLink& link, const DeviceName& deviceName,
                                          std::span<const std::uint8_t, kLayoutConfigSize> image,
                                          const TransferFolders& folders,
                                          const TransferProgress& progress, std::stop_token stop,
                                          TransferTimings timings = {});

}  // namespace quellmark
