#include "update/FirmwareVersionReadout.h"

#include <condition_variable>
#include <mutex>

#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "device/DeviceLog.h"
#include "update/LastRepliesSink.h"

namespace quellmark {
namespace {

constexpr std::size_t kReadyByte = 4;
constexpr int kForeignReply = -1;

// One readiness query as its own exchange: true when the keyboard says it is ready. Notes in
// |readout| whether the answer came with another report ID.
bool QueryReadiness(DeviceLink& link, LastRepliesSink& sink, const std::stop_token& stop,
                    VersionReadout& readout) {
  sink.StoreStatusReply(DeviceReport{});
  DeviceLink::Exchange exchange = link.BeginExchange();
  if (!exchange.IsConnected()) {
    qCWarning(lcDevice, "Can't find device!");
    return false;
  }
  if (exchange.SendReport(BuildCommandReport(Command::kReadiness)) == 0) return false;
  const int status = exchange.WaitReply(sink, CodeOf(Command::kReadiness), stop);
  if (status == kForeignReply) {
    readout.foreignReadinessReportId = exchange.inReport()[0];
  } else if (status >= 0) {
    readout.foreignReadinessReportId.reset();
  }
  return status == 1 && sink.StatusReply()[kReadyByte] != 0;
}

// Sleeps for |pause| unless |stop| is requested first.
void Pause(std::chrono::milliseconds pause, const std::stop_token& stop) {
  std::mutex mutex;
  std::condition_variable_any woken;
  std::unique_lock lock(mutex);
  woken.wait_for(lock, stop, pause, [] { return false; });
}

}  // namespace

VersionReadout ReadFirmwareVersions(DeviceLink& link, ReplySink& sink, std::stop_token stop,
                                    const std::function<void()>& onReady, ReadoutTimings timings,
                                    WhileDisconnected whileDisconnected) {
  VersionReadout readout;
  auto end = [&readout](VersionReadout::End why) {
    readout.end = why;
    return readout;
  };
  auto gone = [&] { return whileDisconnected == WhileDisconnected::kEnd && !link.IsOpen(); };

  LastRepliesSink replies(sink);
  for (;;) {
    if (stop.stop_requested()) return end(VersionReadout::End::kStopped);
    if (gone()) return end(VersionReadout::End::kDisconnected);
    if (QueryReadiness(link, replies, stop, readout)) break;
    if (stop.stop_requested()) return end(VersionReadout::End::kStopped);
    if (gone()) return end(VersionReadout::End::kDisconnected);
    Pause(timings.pollInterval, stop);
  }
  if (stop.stop_requested()) return end(VersionReadout::End::kStopped);
  if (onReady) onReady();

  // The request and both replies in one exchange. A reply that does not come is not made up
  // from what the buffer holds: all zeros or the first reply again would be taken for versions.
  readout.replyWait = link.timings().replyWait;
  DeviceLink::Exchange exchange = link.BeginExchange();
  RequestVersions(exchange, replies);
  DeviceReport versionReplies[2];
  for (int index = 0; index < 2; ++index) {
    const int status = exchange.WaitReply(replies, CodeOf(Command::kVersions), stop);
    if (stop.stop_requested()) return end(VersionReadout::End::kStopped);
    if (status < 0) {
      if (!link.IsOpen()) return end(VersionReadout::End::kDisconnected);
      readout.missingReply = index + 1;
      if (status == kForeignReply) readout.foreignVersionReportId = exchange.inReport()[0];
      return end(VersionReadout::End::kNoVersionReply);
    }
    versionReplies[index] = replies.VersionReply();
  }
  readout.record = VersionRecord::FromReplies(versionReplies[0], versionReplies[1]);
  return end(VersionReadout::End::kRead);
}

std::string FirmwareVersionsText(const VersionReadout& readout) {
  return readout.record ? FirmwareVersionsText(*readout.record) : "Firmware Versions:Unknown";
}

}  // namespace quellmark
