// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/LayoutUpload.h"

#include <QString>

#include "update/FileImageSource.h"
#include "update/ImageTransfer.h"
#include "update/TransferLock.h"
#include "update/TransferOutcome.h"
#include "update/UpdateLog.h"
#include "util/AtomicFileWriter.h"

namespace quellmark {

LayoutFileWrite WriteLayoutConfigIntoFolder(
    const std::filesystem::path& folder, std::span<const std::uint8_t, kLayoutConfigSize> image) {
  LayoutFileWrite written{folder / kLayoutConfigFileName, {}};
  if (const Status status = WriteFileAtomically(written.path, image); !status) {
    written.error = status.error().empty() ? "unknown reason" : status.error();
    qCWarning(lcUpdate).noquote() << "Cannot write the layout file:"
                                  << QString::fromStdString(written.error);
  }
  return written;
}

TransferOutcome SendLayoutConfigFile(DeviceLink& link, const DeviceName& deviceName,
                                     const LayoutFileWrite& written,
                                     const TransferProgress& progress, std::stop_token stop,
                                     TransferTimings timings) {
  Result<NodeLockHold, TransferOutcome> hold = HoldKeyboardForTransfer(link, timings, stop);
  if (!hold) return hold.error();
  // A keyboard that did not take the name may still wait for its data report, and would take
  // the image header for it: the layout goes only after the name went whole.
  if (const ExchangeResult named = SendDeviceName(link, deviceName); !named) {
    TransferOutcome outcome;
    if (named.outcome == Outcome::kNotFound) {
      outcome.cause = Outcome::kNotFound;
    } else {
      outcome.cause = TransferFault::kNameNotSet;
      outcome.detail = DescribeFailure(named);
    }
    qCInfo(lcUpdate).noquote() << "Transfer ended:"
                               << QString::fromStdString(DescribeOutcome(outcome).English());
    return outcome;
  }
  if (!written) {
    TransferOutcome outcome;
    outcome.cause = TransferFault::kLayoutNotWritten;
    outcome.detail = written.error;
    return outcome;
  }
  // What goes to the keyboard is what the file holds, as "Use last config" will read it.
  FileImageSource file(written.path);
  return TransferImage(link, Command::kLayoutConfig, file, progress, std::move(stop), timings);
}

TransferOutcome UploadLayoutConfiguration(DeviceLink& link, const DeviceName& deviceName,
                                          std::span<const std::uint8_t, kLayoutConfigSize> image,
                                          const TransferFolders& folders,
                                          const TransferProgress& progress, std::stop_token stop,
                                          TransferTimings timings) {
  return SendLayoutConfigFile(link, deviceName, WriteLayoutConfigIntoFolder(folders.files, image),
                              progress, std::move(stop), timings);
}

}  // namespace quellmark
