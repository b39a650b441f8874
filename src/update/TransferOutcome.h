// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "util/TranslatableText.h"

namespace quellmark {

// Why a transfer ended. Only kCompleted means that the keyboard accepted the last block.
enum class TransferEnd {
  kCompleted,
  kNotConnected,        // no keyboard when the header was to go out
  kHeaderRefused,       // the header was answered with a status other than 1 (|status|)
  kHeaderForeignReply,  // the header's answer came with another report ID (|reportId|)
  kNoHeaderAnswer,      // nothing answered the header within |headerWait|
  kEmptyImage,          // the header was accepted but the image has no bytes to follow it
  kSendFailed,          // a report could not be written
  kBlockRejected,       // the keyboard answered a block check with status 2
  kKeyboardGone,        // the keyboard disconnected in the middle
  kNoBlockAnswer,       // no valid block answer within the block answer limit
  kStopped,             // a stop request
  kReadFailed,          // the image (or its copy) could not be read; nothing was sent
  kCopyFailed,          // the copy of the chosen file could not be made; nothing was sent
  kBusy,                // another transfer to the same keyboard was under way; nothing was sent
  kWriteFailed,         // the layout file could not be written; nothing was sent
};

struct TransferOutcome {
  TransferEnd end = TransferEnd::kCompleted;
  // The block (0-based) the transfer was at when it ended; -1 before the first data report.
  int block = -1;
  std::uint64_t bytesSent = 0;
  std::uint64_t imageLength = 0;
  // What the system said, for read and write failures; empty otherwise.
  std::string detail;
  // kHeaderRefused: the status byte of the header's answer.
  int status = 0;
  // kHeaderForeignReply: the report ID its answer came with.
  std::uint8_t reportId = 0;
  // kNoHeaderAnswer: how long the answer was waited for.
  std::chrono::milliseconds headerWait{0};

  bool Completed() const { return end == TransferEnd::kCompleted; }
};

// One short line that says why the transfer ended, for the command line, the log (English) and
// the progress bar (translated): "the keyboard rejected block 3 after 3072 of 8192 bytes"...
TranslatableText DescribeOutcome(const TransferOutcome& outcome);

// The message box the window shows for |end|: "Read file error" for an empty or unreadable
// image, "Program error. Please try again!" for a rejected block, nullopt for the ends that
// have no message of their own. Of those, kKeyboardGone, kNoBlockAnswer, kWriteFailed,
// kCopyFailed and kBusy must still be shown (DescribeOutcome); the others may stay quiet.
std::optional<TranslatableText> OutcomeMessage(TransferEnd end);

}  // namespace quellmark
