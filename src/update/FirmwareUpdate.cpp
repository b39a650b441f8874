#include "update/FirmwareUpdate.h"

#include "device/DeviceCommands.h"
#include "device/OperationBusy.h"
#include "update/FirmwareTransfer.h"

namespace quellmark {
namespace {

// Holds g_operationBusy for one scope, whatever way it is left.
class OperationBusyScope {
 public:
  OperationBusyScope() { g_operationBusy = true; }
  ~OperationBusyScope() { g_operationBusy = false; }
  OperationBusyScope(const OperationBusyScope&) = delete;
  OperationBusyScope& operator=(const OperationBusyScope&) = delete;
};

}  // namespace

TransferOutcome RunFirmwareUpdate(DeviceLink& link, ReplySink& sink,
                                  const std::filesystem::path& chosenFile, Processor processor,
                                  const std::filesystem::path& copyFolder,
                                  const TransferProgress& progress, std::stop_token stop,
                                  TransferTimings timings) {
  const OperationBusyScope busy;
  link.FindDevice();
  Identify(link, sink);
  Identify(link, sink);
  return TransferFirmwareFile(link, sink, chosenFile, processor, copyFolder, progress,
                              std::move(stop), timings);
}

}  // namespace quellmark
