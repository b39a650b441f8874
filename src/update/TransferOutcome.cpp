// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/TransferOutcome.h"

#include <QtGlobal>

#include "util/HexText.h"

namespace quellmark {

namespace {

TranslatableText Text(const char* source) {
  return {"OutcomeTexts", source};
}

// Whether anything was sent decides between the two forms of a sentence.
TranslatableText WithProgress(const TransferOutcome& outcome, const char* nothingSent,
                              const char* partlySent) {
  if (outcome.bytesSent == 0) return Text(nothingSent);
  return Text(partlySent).Arg(outcome.bytesSent).Arg(outcome.imageLength);
}

// The system's reason after the sentence; never translated.
TranslatableText WithDetail(const TransferOutcome& outcome, TranslatableText sentence) {
  if (outcome.detail.empty()) return sentence;
  return TranslatableText::Verbatim("%1 (%2)").Arg(std::move(sentence)).Arg(outcome.detail);
}

}  // namespace

TranslatableText DescribeOutcome(const TransferOutcome& outcome) {
  const int block = outcome.block + 1;
  switch (outcome.end) {
    case TransferEnd::kCompleted:
      return Text(
                 QT_TRANSLATE_NOOP("OutcomeTexts", "completed: the keyboard accepted all %1 bytes"))
          .Arg(outcome.imageLength);
    case TransferEnd::kNotConnected:
      return Text(QT_TRANSLATE_NOOP("OutcomeTexts", "no keyboard connected; nothing was sent"));
    case TransferEnd::kHeaderRefused:
      return Text(QT_TRANSLATE_NOOP(
                      "OutcomeTexts",
                      "the keyboard did not accept the image header (status %1); nothing was sent"))
          .Arg(outcome.status);
    case TransferEnd::kHeaderForeignReply:
      return Text(QT_TRANSLATE_NOOP("OutcomeTexts",
                                    "the keyboard answered the image header with report ID 0x%1 "
                                    "instead of 0x01; nothing was sent"))
          .Arg(HexText(outcome.reportId, 2));
    case TransferEnd::kNoHeaderAnswer:
      return Text(QT_TRANSLATE_NOOP("OutcomeTexts",
                                    "no answer to the image header within %1 ms; nothing was sent"))
          .Arg(outcome.headerWait.count());
    case TransferEnd::kEmptyImage:
      return Text(QT_TRANSLATE_NOOP("OutcomeTexts",
                                    "the image is empty: the keyboard accepted its header, and "
                                    "there were no bytes to send after it"));
    case TransferEnd::kSendFailed:
      return WithProgress(
          outcome,
          QT_TRANSLATE_NOOP("OutcomeTexts", "a report could not be sent; nothing was sent"),
          QT_TRANSLATE_NOOP("OutcomeTexts", "a report could not be sent after %1 of %2 bytes"));
    case TransferEnd::kBlockRejected:
      if (outcome.bytesSent == 0) {
        return Text(QT_TRANSLATE_NOOP("OutcomeTexts",
                                      "the keyboard rejected block %1; nothing was sent"))
            .Arg(block);
      }
      return Text(QT_TRANSLATE_NOOP("OutcomeTexts",
                                    "the keyboard rejected block %1 after %2 of %3 bytes"))
          .Arg(block)
          .Arg(outcome.bytesSent)
          .Arg(outcome.imageLength);
    case TransferEnd::kKeyboardGone:
      return WithProgress(
          outcome,
          QT_TRANSLATE_NOOP("OutcomeTexts", "the keyboard was disconnected; nothing was sent"),
          QT_TRANSLATE_NOOP("OutcomeTexts", "the keyboard was disconnected after %1 of %2 bytes"));
    case TransferEnd::kNoBlockAnswer:
      if (outcome.bytesSent == 0) {
        return Text(QT_TRANSLATE_NOOP(
                        "OutcomeTexts",
                        "the keyboard did not answer block %1 in time; nothing was sent"))
            .Arg(block);
      }
      return Text(QT_TRANSLATE_NOOP(
                      "OutcomeTexts",
                      "the keyboard did not answer block %1 in time after %2 of %3 bytes"))
          .Arg(block)
          .Arg(outcome.bytesSent)
          .Arg(outcome.imageLength);
    case TransferEnd::kStopped:
      return WithProgress(outcome, QT_TRANSLATE_NOOP("OutcomeTexts", "stopped; nothing was sent"),
                          QT_TRANSLATE_NOOP("OutcomeTexts", "stopped after %1 of %2 bytes"));
    case TransferEnd::kReadFailed:
      return WithDetail(
          outcome,
          WithProgress(
              outcome,
              QT_TRANSLATE_NOOP("OutcomeTexts", "the image could not be read; nothing was sent"),
              QT_TRANSLATE_NOOP("OutcomeTexts",
                                "the image could not be read after %1 of %2 bytes")));
    case TransferEnd::kCopyFailed:
      return WithDetail(outcome, Text(QT_TRANSLATE_NOOP(
                                     "OutcomeTexts",
                                     "the copy of the image could not be made; nothing was sent")));
    case TransferEnd::kBusy:
      return WithDetail(
          outcome,
          Text(QT_TRANSLATE_NOOP(
              "OutcomeTexts", "another transfer to this keyboard is under way; nothing was sent")));
    case TransferEnd::kWriteFailed:
      return WithDetail(
          outcome, Text(QT_TRANSLATE_NOOP(
                       "OutcomeTexts", "the layout file could not be written; nothing was sent")));
  }
  return Text(QT_TRANSLATE_NOOP("OutcomeTexts", "ended for an unknown reason"));
}

std::optional<TranslatableText> OutcomeMessage(TransferEnd end) {
  switch (end) {
    case TransferEnd::kEmptyImage:
    case TransferEnd::kReadFailed:
      return TranslatableText("TransferMessage",
                              QT_TRANSLATE_NOOP("TransferMessage", "Read file error"));
    case TransferEnd::kBlockRejected:
      return TranslatableText(
          "TransferMessage",
          QT_TRANSLATE_NOOP("TransferMessage", "Program error. Please try again!"));
    default:
      return std::nullopt;
  }
}

}  // namespace quellmark
