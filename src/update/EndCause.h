// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "device/ExchangeOutcome.h"

namespace quellmark {

// The causes only a transfer has; every other end is one an exchange has too (Outcome).
enum class TransferFault {
  kEmptyImage,        // the header was accepted but the image has no bytes to follow it
  kBlockRejected,     // the keyboard answered a block check with status 2
  kFileUnreadable,    // the image (or its copy) could not be read
  kCopyFailed,        // the copy of the chosen file could not be made; nothing was sent
  kBusy,              // another transfer to the same keyboard was under way; nothing was sent
  kLayoutNotWritten,  // the layout file could not be written; nothing was sent
  kNameNotSet,        // the USB name's exchange failed; nothing of the layout was sent
};

// Why a transfer ended: in the exchange's words where the cause is the same (no reply in time,
// refused, foreign reply, gone, not sent, stopped), else a transfer's own. A readout has only
// the exchange's causes and keeps an Outcome.
class EndCause {
 public:
  // Implicit: an end is told by its cause as it stands.
  EndCause(Outcome outcome) : value_(outcome) {}
  EndCause(TransferFault fault) : value_(fault) {}

  // The exchange's outcome; nullopt for a cause only a transfer has.
  std::optional<Outcome> exchange() const;
  // The transfer's own cause; nullopt for an exchange's outcome.
  std::optional<TransferFault> fault() const;

  friend bool operator==(const EndCause&, const EndCause&) = default;

 private:
  std::variant<Outcome, TransferFault> value_;
};

// What an operation was doing when it ended.
enum class EndPhase {
  kBeforeSending,       // the file, the lock, the connection: nothing went to the keyboard yet
  kHeader,              // the image header and its answer
  kData,                // the data reports of a block
  kBlockCheck,          // a block check and its answer
  kReadiness,           // a readiness query
  kFirstVersionReply,   // the version request and its first reply
  kSecondVersionReply,  // the second version reply
};

// Where an operation ended. The block and the bytes are a transfer's; a readout has only a phase.
struct EndWhere {
  EndPhase phase = EndPhase::kBeforeSending;
  int block = -1;  // 0-based; -1 before the first data report
  std::uint64_t bytesSent = 0;
  std::uint64_t imageLength = 0;

  friend bool operator==(const EndWhere&, const EndWhere&) = default;
};

}  // namespace quellmark
