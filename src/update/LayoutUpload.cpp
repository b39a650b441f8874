#include "update/LayoutUpload.h"

#include <QString>

#include "update/FileImageSource.h"
#include "update/ImageTransfer.h"
#include "update/KeyboardTransferLock.h"
#include "update/UpdateLog.h"
#include "util/AtomicFileWriter.h"

namespace quellmark {

TransferOutcome UploadLayoutConfiguration(DeviceLink& link, const DeviceName& deviceName,
                                          std::span<const std::uint8_t, kLayoutConfigSize> image,
                                          const TransferFolders& folders,
                                          const TransferProgress& progress, std::stop_token stop,
                                          TransferTimings timings) {
  std::unique_ptr<KeyboardTransferLock> lock;
  if (std::optional<TransferOutcome> refused = LockKeyboardForTransfer(link, folders.locks, &lock))
    return *refused;
  SendDeviceName(link, deviceName);

  const std::filesystem::path path = folders.files / kLayoutConfigFileName;
  std::string error;
  if (!WriteFileAtomically(path, image, &error)) {
    qCWarning(lcUpdate).noquote() << "Cannot write the layout file:"
                                  << QString::fromStdString(error);
    TransferOutcome outcome;
    outcome.end = TransferEnd::kWriteFailed;
    outcome.detail = error;
    return outcome;
  }
  // What goes to the keyboard is what the file holds, as "Use last config" will read it.
  FileImageSource file(path);
  return TransferImage(link, Command::kLayoutConfig, file, progress, std::move(stop), timings);
}

}  // namespace quellmark
