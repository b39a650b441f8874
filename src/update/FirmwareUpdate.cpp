// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FirmwareUpdate.h"

#include "device/DeviceCommands.h"
#include "update/FirmwareTransfer.h"
#include "update/TransferLock.h"

namespace quellmark {
TransferOutcome RunFirmwareUpdate(DeviceLink& link, const std::filesystem::path& chosenFile,
                                  Processor processor, const TransferFolders& folders,
                                  const TransferProgress& progress, std::stop_token stop,
                                  TransferTimings timings) {
  TransferOutcome stopped;
  stopped.cause = Outcome::kStopped;
  // The keyboard open now is the one the caller chose and may hold already: searching again
  // could open another one, and let another program in between.
  if (!link.IsOpen()) {
    link.FindDevice();
    if (const std::optional<NodeHolder> holder = link.busyHolder())
      return BusyOutcome(link.devicePath(), DescribeHolder(*holder));
  }
  Result<NodeLockHold, TransferOutcome> hold = HoldKeyboardForTransfer(link, timings, stop);
  if (!hold) return hold.error();
  for (int identification = 0; identification < 2; ++identification) {
    if (stop.stop_requested()) return stopped;
    Identify(link, stop);
  }
  return TransferFirmwareFile(link, chosenFile, processor, folders.files, progress, std::move(stop),
                              timings);
}

}  // namespace quellmark
