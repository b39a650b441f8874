// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TimedVersionReadout.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <stop_token>
#include <thread>

#include "util/HexText.h"

namespace quellmark::cli {
namespace {

// Reads the firmware versions with a limit on how long the keyboard may take to report ready, and
// words a failed readout for the user. ReadVersionsWithin runs the readout on the calling thread
// beside a timer thread; both use |ready| under one mutex, and the timer ends the readout through
// a stop token. DescribeReadoutFailure takes kStopped to mean that this limit ran out, so it needs
// the same |limit|.
std::string ForeignReportIdText(std::uint8_t reportId) {
  return "report ID 0x" + HexText(reportId, 2) + " instead of 0x01";
}

std::string WhichReply(const VersionReadout& readout) {
  return readout.where.phase == EndPhase::kFirstVersionReply ? "first" : "second";
}

}  // namespace

VersionReadout ReadVersionsWithin(KeyboardSession& session, std::chrono::duration<double> limit,
                                  ReadoutTimings timings) {
  // The cast cuts off fractions of a millisecond: 1.2345 s waits 1234 ms.
  const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(limit);
  std::stop_source giveUp;
  std::mutex mutex;
  std::condition_variable_any settled;
  bool ready = false;
  // Requests the stop once |wait| has passed, unless the keyboard reported ready or the readout
  // ended first: the limit is for readiness, and the version replies have their own waits.
  std::jthread deadline([&](std::stop_token readoutEnded) {
    std::unique_lock lock(mutex);
    // Ends on readiness, on timeout or on |readoutEnded|, which the jthread's destructor requests
    // when this function returns. The thread is declared after the state it uses, so it is joined
    // before that state is destroyed.
    settled.wait_for(lock, readoutEnded, wait, [&] { return ready; });
    // The lock is held again here, so |ready| cannot change between the test and the stop request.
    if (!ready && !readoutEnded.stop_requested()) giveUp.request_stop();
  });
  auto onReady = [&] {
    std::lock_guard lock(mutex);
    ready = true;
    settled.notify_all();
  };
  return ReadFirmwareVersions(session.link(), giveUp.get_token(), onReady, timings,
                              WhileDisconnected::kEnd);
}

std::optional<CommandFailure> DescribeReadoutFailure(const VersionReadout& readout,
                                                     KeyboardSession& session,
                                                     std::chrono::duration<double> limit) {
  switch (readout.cause) {
    case Outcome::kDone:
      return std::nullopt;
    case Outcome::kStopped: {
      char seconds[32];
      // %g drops trailing zeros: 2.0 prints as "2" and 0.5 as "0.5".
      std::snprintf(seconds, sizeof seconds, "%g", limit.count());
      std::string line = std::string("the keyboard did not report ready within ") + seconds + " s";
      if (readout.foreignReadinessReportId) {
        line += "; it answered with " + ForeignReportIdText(*readout.foreignReadinessReportId);
      }
      return CommandFailure{kReadVersionsStep, "not-ready", line};
    }
    case Outcome::kConnectionLost: {
      // Presence is checked now, after the failure, to tell a broken connection from a keyboard
      // that is gone; the result sets both the outcome name and the text.
      const Outcome outcome =
          session.KeyboardPresent() ? Outcome::kConnectionLost : Outcome::kUnplugged;
      const std::string line = outcome == Outcome::kConnectionLost
                                   ? "the connection to the keyboard broke"
                                   : "the keyboard was unplugged";
      return CommandFailure{kReadVersionsStep, std::string(OutcomeName(outcome)), line};
    }
    case Outcome::kForeignReply:
      // This outcome requires foreignVersionReportId to be set, as it is read without a test.
      return CommandFailure{kReadVersionsStep, std::string(OutcomeName(readout.cause)),
                            "the keyboard sent its " + WhichReply(readout) +
                                " version reply with " +
                                ForeignReportIdText(*readout.foreignVersionReportId)};
    case Outcome::kNoReply:
      return CommandFailure{kReadVersionsStep, std::string(OutcomeName(readout.cause)),
                            "the keyboard did not send its " + WhichReply(readout) +
                                " version reply within " +
                                std::to_string(readout.replyWait.count()) + " ms"};
    case Outcome::kBusy:
      return CommandFailure{kReadVersionsStep, std::string(OutcomeName(readout.cause)),
                            "the keyboard at " + session.path() + " is busy with a transfer by " +
                                readout.holder + "; nothing was sent"};
    // Other outcomes leave the switch for the failure below, so only kDone yields no failure.
    default:
      break;
  }
  return CommandFailure{kReadVersionsStep, "unknown",
                        "the version readout ended for an unknown reason"};
}

}  // namespace quellmark::cli
