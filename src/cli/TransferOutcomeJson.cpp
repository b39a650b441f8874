// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TransferOutcomeJson.h"

namespace quellmark::cli {
namespace {

// Turns the end of a transfer into JSON with fixed words for phase and cause. TransferOutcomeJson
// builds the object, taking one word from PhaseName and the other from EndCauseName, which prefers
// a transfer's own fault to the exchange's outcome.
std::string_view PhaseName(EndPhase phase) {
  switch (phase) {
    case EndPhase::kBeforeSending:
      return "before-sending";
    case EndPhase::kHeader:
      return "header";
    case EndPhase::kData:
      return "data";
    case EndPhase::kBlockCheck:
      return "block-check";
    case EndPhase::kReadiness:
      return "readiness";
    case EndPhase::kFirstVersionReply:
      return "first-version-reply";
    case EndPhase::kSecondVersionReply:
      break;
  }
  return "second-version-reply";
}

std::string_view FaultName(TransferFault fault) {
  // There is no default label, so a compiler that checks enum switches can point out an enumerator
  // added later. The last one breaks to the final return, which also gives every path a value.
  switch (fault) {
    case TransferFault::kEmptyImage:
      return "empty-image";
    case TransferFault::kBlockRejected:
      return "block-rejected";
    case TransferFault::kFileUnreadable:
      return "file-unreadable";
    case TransferFault::kCopyFailed:
      return "copy-failed";
    case TransferFault::kBusy:
      return "busy";
    case TransferFault::kNameNotSet:
      return "name-not-set";
    case TransferFault::kLayoutNotWritten:
      break;
  }
  return "layout-not-written";
}

}  // namespace

std::string_view EndCauseName(const EndCause& cause) {
  if (const std::optional<TransferFault> fault = cause.fault()) return FaultName(*fault);
  // A cause with neither a fault nor an exchange outcome gets the word for kDone.
  return OutcomeName(cause.exchange().value_or(Outcome::kDone));
}

nlohmann::json TransferOutcomeJson(const TransferOutcome& outcome) {
  // nlohmann::json makes an object, not an array, of a braced list whose elements are all pairs
  // starting with a string.
  nlohmann::json where{{"phase", PhaseName(outcome.where.phase)},
                       {"bytesSent", outcome.where.bytesSent},
                       {"imageLength", outcome.where.imageLength}};
  // Before the first data report there is no block to name.
  where["block"] =
      outcome.where.block >= 0 ? nlohmann::json(outcome.where.block) : nlohmann::json(nullptr);
  return {{"completed", outcome.Completed()},
          {"cause", EndCauseName(outcome.cause)},
          {"where", where},
          {"message", DescribeOutcome(outcome).English()}};
}

}  // namespace quellmark::cli
