#include "cli/TimedVersionReadout.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stop_token>
#include <thread>

#include "cli/DiscardingReplySink.h"
#include "update/FirmwareVersionReadout.h"

namespace quellmark::cli {

std::optional<VersionRecord> ReadVersionsWithin(DeviceLink& link,
                                                std::chrono::duration<double> limit,
                                                ReadoutTimings timings) {
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(limit);
  std::stop_source giveUp;
  // Requests the stop once |wait| has passed, unless the readout ended first (then the thread
  // is asked to stop and ends at once).
  std::jthread deadline([&giveUp, wait](std::stop_token readoutEnded) {
    std::mutex mutex;
    std::condition_variable_any never;
    std::unique_lock lock(mutex);
    never.wait_for(lock, readoutEnded, wait, [] { return false; });
    if (!readoutEnded.stop_requested()) giveUp.request_stop();
  });
  DiscardingReplySink sink;
  return ReadFirmwareVersions(link, sink, giveUp.get_token(), {}, timings);
}

std::string DescribeNotReady(const DeviceLink& link, std::chrono::duration<double> limit) {
  if (!link.IsOpen()) return "the keyboard was disconnected before it reported ready";
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", limit.count());
  return std::string("the keyboard did not report ready within ") + seconds + " s";
}

}  // namespace quellmark::cli
