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

// One readiness query as its own exchange: true when the keyboard says it is ready.
bool QueryReadiness(DeviceLink& link, LastRepliesSink& sink, const std::stop_token& stop) {
  sink.StoreStatusReply(DeviceReport{});
  DeviceLink::Exchange exchange = link.BeginExchange();
  if (!exchange.IsConnected()) {
    qCWarning(lcDevice, "Can't find device!");
    return false;
  }
  if (exchange.SendReport(BuildCommandReport(Command::kReadiness)) == 0) return false;
  return exchange.WaitReply(sink, CodeOf(Command::kReadiness), stop) == 1 &&
         sink.StatusReply()[kReadyByte] != 0;
}

// Sleeps for |pause| unless |stop| is requested first.
void Pause(std::chrono::milliseconds pause, const std::stop_token& stop) {
  std::mutex mutex;
  std::condition_variable_any woken;
  std::unique_lock lock(mutex);
  woken.wait_for(lock, stop, pause, [] { return false; });
}

}  // namespace

std::optional<VersionRecord> ReadFirmwareVersions(DeviceLink& link, ReplySink& sink,
                                                  std::stop_token stop,
                                                  std::function<void()> onReady,
                                                  ReadoutTimings timings) {
  LastRepliesSink replies(sink);
  while (!QueryReadiness(link, replies, stop)) {
    if (stop.stop_requested()) return std::nullopt;
    Pause(timings.pollInterval, stop);
    if (stop.stop_requested()) return std::nullopt;
  }
  if (stop.stop_requested()) return std::nullopt;
  if (onReady) onReady();

  // The request and both replies in one exchange; whatever each wait left is used, as the
  // keyboard's second reply may be missing.
  DeviceLink::Exchange exchange = link.BeginExchange();
  RequestVersions(exchange, replies);
  exchange.WaitReply(replies, CodeOf(Command::kVersions), stop);
  const DeviceReport first = replies.VersionReply();
  exchange.WaitReply(replies, CodeOf(Command::kVersions), stop);
  const DeviceReport second = replies.VersionReply();
  if (stop.stop_requested()) return std::nullopt;
  return VersionRecord::FromReplies(first, second);
}

}  // namespace quellmark
