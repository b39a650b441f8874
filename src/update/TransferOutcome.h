// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "update/EndCause.h"
#include "util/TranslatableText.h"

namespace quellmark {

// How a transfer ended: its cause, and where it was then. Only Outcome::kDone means that the
// keyboard accepted the last block. Of the exchange's outcomes a transfer ends with kNotFound (no
// keyboard when the header was to go out), kRefused, kForeignReply and kNoReply (for the header
// or, kNoReply only, a block check), kNotSent, kConnectionLost (the keyboard went away in the
// middle) and kStopped.
struct TransferOutcome {
  EndCause cause = Outcome::kDone;
  EndWhere where;
  // What the system said, for read and write failures; empty otherwise.
  std::string detail;
  // kRefused: the status byte of the header's answer.
  int status = 0;
  // kForeignReply: the report ID the header's answer came with.
  std::uint8_t reportId = 0;
  // kNoReply to the header: how long its answer was waited for.
  std::chrono::milliseconds headerWait{0};

  bool Completed() const { return cause == Outcome::kDone; }
};

// One short line that says why the transfer ended, for the command line, the log (English) and
// the progress bar (translated): "the keyboard rejected block 3 after 3072 of 8192 bytes"...
TranslatableText DescribeOutcome(const TransferOutcome& outcome);

// The message box the window shows for |cause|: "Read file error" for an empty or unreadable
// image, "Program error. Please try again!" for a rejected block, nullopt for the causes that
// have no message of their own. Of those, a transfer cut off in the middle (not sent, connection
// lost, no answer to a block check), kLayoutNotWritten, kNameNotSet, kCopyFailed and kBusy must
// still be shown (DescribeOutcome); the others may stay quiet.
std::optional<TranslatableText> OutcomeMessage(const EndCause& cause);

}  // namespace quellmark
