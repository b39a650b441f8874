// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/FirmwareVersionReadout.h"

#include <condition_variable>
#include <mutex>

#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "device/ReplyLayouts.h"

namespace quellmark {
namespace {

// Sleeps for |pause| unless |stop| is requested first.
void Pause(std::chrono::milliseconds pause, const std::stop_token& stop) {
  // Mutex and condition variable are local, so nobody can notify them; as the predicate stays
  // false, only the timeout or a stop request ends the wait.
  std::mutex mutex;
  std::condition_variable_any woken;
  std::unique_lock lock(mutex);
  woken.wait_for(lock, stop, pause, [] { return false; });
}

}  // namespace

bool QueryReadiness(DeviceLink& link, const std::stop_token& stop, VersionReadout& readout) {
  DeviceLink::Exchange exchange = link.BeginExchange();
  const ExchangeResult answer = SimpleExchange(exchange, BuildCommandReport(Command::kReadiness),
                                               CodeOf(Command::kReadiness), stop);
  if (answer.outcome == Outcome::kBusy) {
    readout.cause = Outcome::kBusy;
    readout.holder = answer.detail;
  } else if (answer.outcome == Outcome::kForeignReply) {
    // For a foreign reply, status carries the report ID that came instead of a status.
    readout.foreignReadinessReportId = static_cast<std::uint8_t>(answer.status);
  } else if (answer || answer.outcome == Outcome::kRefused) {
    // An answer with the expected ID clears the note of an earlier query. A query without any
    // reply leaves that note standing.
    readout.foreignReadinessReportId.reset();
  }
  // The reply is parsed only after a successful exchange, and while the exchange is still held.
  return answer && ParseReadinessReply(exchange.inReport());
}

void ReadVersionReplies(DeviceLink& link, const std::stop_token& stop, VersionReadout& readout) {
  // The request and both replies in one exchange. A reply that does not come is not made up
  // from what the buffer holds: all zeros or the first reply again would be taken for versions.
  readout.replyWait = link.timings().replyWait;
  DeviceLink::Exchange exchange = link.BeginExchange();
  // Only kBusy ends the readout here. Other outcomes of the request are not looked at; the waits
  // below decide the cause.
  if (const ExchangeResult request = RequestVersions(exchange); request.outcome == Outcome::kBusy) {
    readout.cause = Outcome::kBusy;
    readout.holder = request.detail;
    return;
  }
  DeviceReport versionReplies[2];
  for (int index = 0; index < 2; ++index) {
    // Set before the wait, so that every return below names the reply that was being waited for.
    readout.where.phase = index == 0 ? EndPhase::kFirstVersionReply : EndPhase::kSecondVersionReply;
    const ReplyOrOutcome answer = exchange.WaitReply(CodeOf(Command::kVersions), stop);
    // Tested before the answer, so a stop wins even over a reply that has just arrived.
    if (stop.stop_requested()) {
      readout.cause = Outcome::kStopped;
      return;
    }
    if (!answer.HasReply()) {
      // A closed link also yields no reply, so it is ruled out before the silence is put down to
      // the keyboard.
      if (!link.IsOpen()) {
        readout.cause = Outcome::kConnectionLost;
        return;
      }
      if (answer.outcome() != Outcome::kForeignReply) {
        readout.cause = Outcome::kNoReply;
      } else {
        readout.foreignVersionReportId = ReportIdOf(exchange.inReport());
        readout.cause = Outcome::kForeignReply;
      }
      return;
    }
    versionReplies[index] = answer.reply();
  }
  // Reached only with both replies in hand; when the second fails, the first is dropped and no
  // record is set.
  readout.record = VersionRecord::FromReplies(versionReplies[0], versionReplies[1]);
  readout.cause = Outcome::kDone;
}

VersionReadout ReadFirmwareVersions(DeviceLink& link, std::stop_token stop,
                                    const std::function<void()>& onReady, ReadoutTimings timings,
                                    WhileDisconnected whileDisconnected) {
  VersionReadout readout;
  // Replaces only the cause; the phase and the notes of earlier queries stay in the result.
  auto end = [&readout](Outcome why) {
    readout.cause = why;
    return readout;
  };
  // Stays false under kKeepPolling, where a closed link is just polled again.
  auto gone = [&] { return whileDisconnected == WhileDisconnected::kEnd && !link.IsOpen(); };

  for (;;) {
    if (stop.stop_requested()) return end(Outcome::kStopped);
    if (gone()) return end(Outcome::kConnectionLost);
    if (QueryReadiness(link, stop, readout)) break;
    // QueryReadiness returns false for a stop or a lost keyboard too, so both are tested again
    // before the answer counts as "not ready yet".
    if (stop.stop_requested()) return end(Outcome::kStopped);
    if (gone()) return end(Outcome::kConnectionLost);
    // The query has already set the cause and the holder.
    if (whileDisconnected == WhileDisconnected::kEnd && readout.cause == Outcome::kBusy)
      return readout;
    Pause(timings.pollInterval, stop);
  }
  if (stop.stop_requested()) return end(Outcome::kStopped);
  // No exchange is held by this readout here: the one for readiness ended with QueryReadiness, the
  // one for the versions has not begun.
  if (onReady) onReady();
  ReadVersionReplies(link, stop, readout);
  return readout;
}

TranslatableText FirmwareVersionsText(const VersionReadout& readout) {
  return FirmwareVersionsText(readout.record);
}

}  // namespace quellmark
