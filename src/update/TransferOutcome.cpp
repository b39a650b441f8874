// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/TransferOutcome.h"

#include "util/HexText.h"

namespace quellmark {

std::string DescribeOutcome(const TransferOutcome& outcome) {
  const std::string block = std::to_string(outcome.block + 1);
  const std::string where = outcome.bytesSent == 0
                                ? "; nothing was sent"
                                : " after " + std::to_string(outcome.bytesSent) + " of " +
                                      std::to_string(outcome.imageLength) + " bytes";
  const std::string detail = outcome.detail.empty() ? "" : " (" + outcome.detail + ")";
  switch (outcome.end) {
    case TransferEnd::kCompleted:
      return "completed: the keyboard accepted all " + std::to_string(outcome.imageLength) +
             " bytes";
    case TransferEnd::kNotConnected:
      return "no keyboard connected; nothing was sent";
    case TransferEnd::kHeaderRefused:
      return "the keyboard did not accept the image header (status " +
             std::to_string(outcome.status) + "); nothing was sent";
    case TransferEnd::kHeaderForeignReply:
      return "the keyboard answered the image header with report ID 0x" +
             HexText(outcome.reportId, 2) + " instead of 0x01; nothing was sent";
    case TransferEnd::kNoHeaderAnswer:
      return "no answer to the image header within " + std::to_string(outcome.headerWait.count()) +
             " ms; nothing was sent";
    case TransferEnd::kEmptyImage:
      return "the image is empty: the keyboard accepted its header, and there were no bytes to "
             "send after it";
    case TransferEnd::kSendFailed:
      return "a report could not be sent" + where;
    case TransferEnd::kBlockRejected:
      return "the keyboard rejected block " + block + where;
    case TransferEnd::kKeyboardGone:
      return "the keyboard was disconnected" + where;
    case TransferEnd::kNoBlockAnswer:
      return "the keyboard did not answer block " + block + " in time" + where;
    case TransferEnd::kStopped:
      return "stopped" + where;
    case TransferEnd::kReadFailed:
      return "the image could not be read" + where + detail;
    case TransferEnd::kCopyFailed:
      return "the copy of the image could not be made; nothing was sent" + detail;
    case TransferEnd::kBusy:
      return "another transfer to this keyboard is under way; nothing was sent" + detail;
    case TransferEnd::kWriteFailed:
      return "the layout file could not be written; nothing was sent" + detail;
  }
  return "ended for an unknown reason";
}

std::optional<std::string_view> OutcomeMessage(TransferEnd end) {
  switch (end) {
    case TransferEnd::kEmptyImage:
    case TransferEnd::kReadFailed:
      return "Read file error";
    case TransferEnd::kBlockRejected:
      return "Program error. Please try again!";
    default:
      return std::nullopt;
  }
}

}  // namespace quellmark
