// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FirmwareUpdate.h"

#include "device/DeviceCommands.h"
#include "update/FirmwareTransfer.h"
#include "update/KeyboardTransferLock.h"

namespace quellmark {
TransferOutcome RunFirmwareUpdate(DeviceLink& link, const std::filesystem::path& chosenFile,
                                  Processor processor, const TransferFolders& folders,
                                  const TransferProgress& progress, std::stop_token stop,
                                  TransferTimings timings) {
  TransferOutcome stopped;
  stopped.cause = Outcome::kStopped;
  link.FindDevice();
  std::unique_ptr<KeyboardTransferLock> lock;
  if (std::optional<TransferOutcome> refused =
          LockKeyboardForTransfer(link, folders.takeLock, &lock))
    return *refused;
  for (int identification = 0; identification < 2; ++identification) {
    if (stop.stop_requested()) return stopped;
    Identify(link, stop);
  }
  return TransferFirmwareFile(link, chosenFile, processor, folders.files, progress, std::move(stop),
                              timings);
}

}  // namespace quellmark
