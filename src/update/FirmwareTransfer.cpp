// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FirmwareTransfer.h"

#include <QString>

#include "update/FileImageSource.h"
#include "update/TransferCopy.h"
#include "update/UpdateLog.h"

namespace quellmark {

// Copies the chosen firmware file and sends the copy, so that a change to the chosen file cannot
// come between the pass that sums the image and the pass that sends it. A failed copy is turned
// into an outcome here and the link is not touched. Otherwise the outcome of TransferImage is
// returned unchanged.
TransferOutcome TransferFirmwareFile(DeviceLink& link, const std::filesystem::path& chosenFile,
                                     Processor processor, const std::filesystem::path& copyFolder,
                                     const TransferProgress& progress, std::stop_token stop,
                                     TransferTimings timings) {
  // Held until the transfer has ended, however it ends; its destructor deletes the copy.
  const Result<std::unique_ptr<TransferCopy>, TransferCopy::CopyFailure> copy =
      TransferCopy::Make(chosenFile, copyFolder, stop);
  if (!copy) {
    const std::string& error = copy.error().reason;
    qCWarning(lcUpdate).noquote() << "Cannot copy the firmware file:"
                                  << QString::fromStdString(error);
    TransferOutcome outcome;
    switch (copy.error().failure) {
      case TransferCopy::Failure::kSource:
        outcome.cause = TransferFault::kFileUnreadable;
        break;
      case TransferCopy::Failure::kCopy:
        outcome.cause = TransferFault::kCopyFailed;
        break;
      case TransferCopy::Failure::kStopped:
        outcome.cause = Outcome::kStopped;
        // Returns before detail is set: a stop is told by its cause alone.
        return outcome;
    }
    outcome.detail = error;
    return outcome;
  }
  // Declared after copy and so destroyed before it: the file is closed by the time the copy is
  // deleted.
  FileImageSource image((*copy)->path());
  return TransferImage(link, HeaderCommandFor(processor), image, progress, std::move(stop),
                       timings);
}

}  // namespace quellmark
