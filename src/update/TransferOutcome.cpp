// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/TransferOutcome.h"

#include <QtGlobal>

#include "util/HexText.h"

namespace quellmark {

namespace {

// Turns the end of a transfer into text: a one-line description for every cause, and a message box
// text for a few of them. DescribeOutcome splits causes into transfer faults and exchange
// outcomes, and each kind has its own switch. The cases pick a sentence through helpers that look
// at how far the transfer got, then fill in block numbers and byte counts. The sentences stay
// translatable: each literal is marked for extraction under the same context that the lookup
// helper passes on, so the two must stay equal.
TranslatableText Text(const char* source) {
  return {"OutcomeTexts", source};
}

// Whether anything was sent decides between the forms of a sentence. Before the first image
// byte the header may have gone out already: |atHeader| is the form for an end in the header's
// exchange, |afterHeader| for one after its answer; without them, nothing was sent.
TranslatableText WithProgress(const TransferOutcome& outcome, const char* nothingSent,
                              const char* partlySent, const char* atHeader = nullptr,
                              const char* afterHeader = nullptr) {
  // Zero image bytes does not prove that the keyboard saw nothing, so the phase decides next. A
  // stop with 0 bytes in phase kData reads "stopped after the image header", while in kHeader it
  // reads "stopped during the image header's exchange". A phase without a form of its own falls
  // back to the plain sentence.
  if (outcome.where.bytesSent == 0) {
    const EndPhase phase = outcome.where.phase;
    if (atHeader && phase == EndPhase::kHeader) return Text(atHeader);
    if (afterHeader && (phase == EndPhase::kData || phase == EndPhase::kBlockCheck))
      return Text(afterHeader);
    return Text(nothingSent);
  }
  // The first Arg fills %1 and the second %2, so every partlySent sentence must name the bytes
  // sent before the image length.
  return Text(partlySent).Arg(outcome.where.bytesSent).Arg(outcome.where.imageLength);
}

// The same for an end at a block: |nothingSent| takes the block's number, |partlySent| the
// block's number and the bytes.
TranslatableText AtBlock(const TransferOutcome& outcome, const char* nothingSent,
                         const char* partlySent) {
  const EndWhere& where = outcome.where;
  // Blocks count from 0 in the outcome and from 1 in the text. With block 2, 3072 bytes sent and a
  // length of 8192, a rejection reads "the keyboard rejected block 3 after 3072 of 8192 bytes".
  // With no bytes sent only %1 is filled, so that sentence must hold no other placeholder.
  if (where.bytesSent == 0) return Text(nothingSent).Arg(where.block + 1);
  return Text(partlySent).Arg(where.block + 1).Arg(where.bytesSent).Arg(where.imageLength);
}

// The system's reason after the sentence; never translated.
TranslatableText WithDetail(const TransferOutcome& outcome, TranslatableText sentence) {
  // Without a detail the sentence goes out as it is, which avoids an empty pair of parentheses.
  // Otherwise the sentence is nested as an argument, so it can still be translated while the
  // pattern around it is verbatim.
  if (outcome.detail.empty()) return sentence;
  return TranslatableText::Verbatim("%1 (%2)").Arg(std::move(sentence)).Arg(outcome.detail);
}

// A value no transfer ends with.
TranslatableText UnknownEnd() {
  return Text(QT_TRANSLATE_NOOP("OutcomeTexts", "ended for an unknown reason"));
}

// A transfer that ended with one of the exchange's outcomes.
TranslatableText DescribeExchangeEnd(Outcome cause, const TransferOutcome& outcome) {
  const EndWhere& where = outcome.where;
  // There is no default label, so a compiler can warn when a new outcome lacks a case. Cases that
  // break out of the switch end at UnknownEnd.
  switch (cause) {
    case Outcome::kDone:
      return Text(
                 QT_TRANSLATE_NOOP("OutcomeTexts", "completed: the keyboard accepted all %1 bytes"))
          .Arg(where.imageLength);
    case Outcome::kNotFound:
      return Text(QT_TRANSLATE_NOOP("OutcomeTexts", "no keyboard connected; nothing was sent"));
    case Outcome::kRefused:
      return Text(QT_TRANSLATE_NOOP(
                      "OutcomeTexts",
                      "the keyboard did not accept the image header (status %1); nothing was sent"))
          .Arg(outcome.status);
    case Outcome::kForeignReply:
      return Text(QT_TRANSLATE_NOOP("OutcomeTexts",
                                    "the keyboard answered the image header with report ID 0x%1 "
                                    "instead of 0x01; nothing was sent"))
          .Arg(HexText(outcome.reportId, 2));
    case Outcome::kNoReply:
      // Silence after the header is told apart from silence after a block, because only the
      // header's wait is recorded in the outcome. Any other phase is described by its block
      // number.
      if (where.phase == EndPhase::kHeader) {
        return Text(QT_TRANSLATE_NOOP(
                        "OutcomeTexts",
                        "no answer to the image header within %1 ms; nothing was sent"))
            .Arg(outcome.headerWait.count());
      }
      return AtBlock(
          outcome,
          QT_TRANSLATE_NOOP("OutcomeTexts",
                            "the keyboard did not answer block %1 in time; nothing was sent"),
          QT_TRANSLATE_NOOP("OutcomeTexts",
                            "the keyboard did not answer block %1 in time after %2 of %3 bytes"));
    case Outcome::kNotSent:
      // The null argument leaves the header phase without its own form: a header that could not be
      // sent reads "nothing was sent". Only the data and block check phases say that the header
      // went out.
      return WithProgress(
          outcome,
          QT_TRANSLATE_NOOP("OutcomeTexts", "a report could not be sent; nothing was sent"),
          QT_TRANSLATE_NOOP("OutcomeTexts", "a report could not be sent after %1 of %2 bytes"),
          nullptr,
          QT_TRANSLATE_NOOP("OutcomeTexts",
                            "a report could not be sent after the image header; "
                            "no image data was sent"));
    // Both causes share their sentences, since for the reader either one means that the keyboard
    // went away.
    case Outcome::kUnplugged:
    case Outcome::kConnectionLost:
      return WithProgress(
          outcome,
          QT_TRANSLATE_NOOP("OutcomeTexts", "the keyboard was disconnected; nothing was sent"),
          QT_TRANSLATE_NOOP("OutcomeTexts", "the keyboard was disconnected after %1 of %2 bytes"),
          QT_TRANSLATE_NOOP("OutcomeTexts",
                            "the keyboard was disconnected during the image "
                            "header's exchange; no image data was sent"),
          QT_TRANSLATE_NOOP("OutcomeTexts",
                            "the keyboard was disconnected after the image header; "
                            "no image data was sent"));
    case Outcome::kStopped:
      return WithProgress(
          outcome, QT_TRANSLATE_NOOP("OutcomeTexts", "stopped; nothing was sent"),
          QT_TRANSLATE_NOOP("OutcomeTexts", "stopped after %1 of %2 bytes"),
          QT_TRANSLATE_NOOP("OutcomeTexts",
                            "stopped during the image header's exchange; no image data was sent"),
          QT_TRANSLATE_NOOP("OutcomeTexts",
                            "stopped after the image header; no image data was sent"));
    // Neither value is expected as the end of a transfer, so they get no sentence and fall through
    // to the unknown end.
    case Outcome::kCannotOpen:
    case Outcome::kBusy:  // a transfer kept out by another ends TransferFault::kBusy
      break;
  }
  return UnknownEnd();
}

// A transfer that ended with a cause only a transfer has.
TranslatableText DescribeFault(TransferFault fault, const TransferOutcome& outcome) {
  // The cases that use a fixed sentence say outright how much was sent, so those faults may only
  // be raised before any image byte goes out. Faults that can also come later pick their words
  // through AtBlock or WithProgress.
  switch (fault) {
    case TransferFault::kEmptyImage:
      return Text(QT_TRANSLATE_NOOP("OutcomeTexts",
                                    "the image is empty: the keyboard accepted its header, and "
                                    "there were no bytes to send after it"));
    case TransferFault::kBlockRejected:
      return AtBlock(
          outcome,
          QT_TRANSLATE_NOOP("OutcomeTexts", "the keyboard rejected block %1; nothing was sent"),
          QT_TRANSLATE_NOOP("OutcomeTexts", "the keyboard rejected block %1 after %2 of %3 bytes"));
    case TransferFault::kFileUnreadable:
      // The progress sentence is built first and the system's reason goes behind it, as in "the
      // image could not be read after 1024 of 8192 bytes (reason)".
      return WithDetail(
          outcome,
          WithProgress(
              outcome,
              QT_TRANSLATE_NOOP("OutcomeTexts", "the image could not be read; nothing was sent"),
              QT_TRANSLATE_NOOP("OutcomeTexts",
                                "the image could not be read after %1 of %2 bytes")));
    case TransferFault::kCopyFailed:
      return WithDetail(outcome, Text(QT_TRANSLATE_NOOP(
                                     "OutcomeTexts",
                                     "the copy of the image could not be made; nothing was sent")));
    // The detail set by BusyOutcome names the device path and the holder, and it ends up in the
    // parentheses.
    case TransferFault::kBusy:
      return WithDetail(
          outcome,
          Text(QT_TRANSLATE_NOOP(
              "OutcomeTexts", "another transfer to this keyboard is under way; nothing was sent")));
    case TransferFault::kLayoutNotWritten:
      return WithDetail(
          outcome, Text(QT_TRANSLATE_NOOP(
                       "OutcomeTexts", "the layout file could not be written; nothing was sent")));
    case TransferFault::kNameNotSet:
      return WithDetail(outcome,
                        Text(QT_TRANSLATE_NOOP("OutcomeTexts",
                                               "the keyboard did not take the USB name; nothing of "
                                               "the layout was sent")));
  }
  return UnknownEnd();
}

}  // namespace

TranslatableText DescribeOutcome(const TransferOutcome& outcome) {
  // A cause is taken to hold either a fault or an exchange outcome. The fault is asked for first,
  // and without one the exchange outcome is dereferenced unchecked, so a cause with neither must
  // not get here.
  if (const std::optional<TransferFault> fault = outcome.cause.fault())
    return DescribeFault(*fault, outcome);
  return DescribeExchangeEnd(*outcome.cause.exchange(), outcome);
}

std::optional<TranslatableText> OutcomeMessage(const EndCause& cause) {
  // An empty image and an unreadable one share a message here, though DescribeOutcome words them
  // differently.
  if (cause == TransferFault::kEmptyImage || cause == TransferFault::kFileUnreadable) {
    return TranslatableText("TransferMessage",
                            QT_TRANSLATE_NOOP("TransferMessage", "Read file error"));
  }
  if (cause == TransferFault::kBlockRejected) {
    return TranslatableText(
        "TransferMessage",
        QT_TRANSLATE_NOOP("TransferMessage", "Program error. Please try again!"));
  }
  // No value means that the cause has no fixed message, not that the transfer succeeded: kDone and
  // kBusy both end here.
  return std::nullopt;
}

}  // namespace quellmark
