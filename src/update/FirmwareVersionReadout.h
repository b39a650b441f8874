// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

#include "device/DeviceLink.h"
#include "device/ExchangeOutcome.h"
#include "update/EndCause.h"
#include "update/ReadoutTimings.h"
#include "update/VersionRecord.h"

namespace quellmark {

// What the readout does while the keyboard is not open: the window keeps polling, as its main
// window finds the keyboard again; the command line, which nobody reopens it for, ends.
enum class WhileDisconnected { kKeepPolling, kEnd };

// How a firmware version readout ended, in the causes every exchange ends with:
//   kDone            both version replies arrived; |record| holds them
//   kStopped         the stop was requested
//   kConnectionLost  the keyboard was no longer open
//   kNoReply         the version reply the phase names did not arrive within |replyWait|
//   kForeignReply    it came with another report ID (|foreignVersionReportId|)
//   kBusy            another program transfers to the keyboard (|holder|); nothing was sent
// and where: the phase is kReadiness while the keyboard is polled, then kFirstVersionReply or
// kSecondVersionReply for the reply waited for.
struct VersionReadout {
  Outcome cause = Outcome::kStopped;
  EndWhere where{EndPhase::kReadiness};
  std::optional<VersionRecord> record;
  // kForeignReply: the report ID of what came in place of the missing reply.
  std::optional<std::uint8_t> foreignVersionReportId;
  // The report ID of the last answer to a readiness query when it was not 0x01: the keyboard
  // answered, but never as the program expects.
  std::optional<std::uint8_t> foreignReadinessReportId;
  std::chrono::milliseconds replyWait{0};  // how long each version reply was waited for
  std::string holder;                      // kBusy: the program that holds the keyboard

  // No record, or one that says that the keyboard does not know its versions: nothing may be
  // compared with them.
  bool VersionsUnknown() const { return !record || record->IsUnknown(); }
};

// One readiness query, one exchange: true when the keyboard answers ready (status 1, byte 4
// non-zero). Notes in |readout| whether the answer came with another report ID, and sets its
// cause to kBusy when another program's transfer kept the query from going out. Logs "Can't
// find device!" and sends nothing while the keyboard is not connected.
bool QueryReadiness(DeviceLink& link, const std::stop_token& stop, VersionReadout& readout);

// The version request and its two replies, one exchange; the cause of |readout| says how it
// went (kDone with the record, or why not). For a keyboard that answered ready.
void ReadVersionReplies(DeviceLink& link, const std::stop_token& stop, VersionReadout& readout);

// Polls the keyboard's readiness every pollInterval until it answers ready (status 1, byte 4
// non-zero), calls |onReady|, then requests the versions and builds the record from the two
// version replies. A reply that does not arrive in time (or comes with another report ID)
// leaves the versions unread: kNoReply (kForeignReply), or kConnectionLost when the keyboard went
// away meanwhile. Each readiness query is one exchange, the request and its two replies another, so
// the keep-alive may run between them but never inside. While the keyboard is not connected
// it logs "Can't find device!" and, unless told to end then, keeps polling; likewise while another
// program transfers to the keyboard (then ending with kBusy). Ends with kStopped as
// soon as |stop| is requested (also in the middle of a wait); |onReady| is then not called if it
// had not been yet.
VersionReadout ReadFirmwareVersions(
    DeviceLink& link, std::stop_token stop, const std::function<void()>& onReady = {},
    ReadoutTimings timings = {},
    WhileDisconnected whileDisconnected = WhileDisconnected::kKeepPolling);

// The update dialog's version text for |readout|: the record's text, or "Firmware
// Versions:Unknown" when it has none.
TranslatableText FirmwareVersionsText(const VersionReadout& readout);

}  // namespace quellmark
