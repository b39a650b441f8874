// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/ExchangeOutcome.h"

#include "util/HexText.h"

namespace quellmark {

// Puts the result of an exchange into words: a message built from the outcome and the fields that
// go with it, or just a fixed short name. Messages about a missing, unopenable or busy keyboard
// stand alone, while the other failures start with the step that failed. Success gives an empty
// message.
std::string DescribeFailure(const ExchangeResult& result) {
  const std::string step = result.step + ": ";
  switch (result.outcome) {
    case Outcome::kDone:
      return {};
    case Outcome::kNotFound:
      return result.detail.empty() ? "no Quellmark keyboard found" : result.detail;
    case Outcome::kCannotOpen: {
      // The transport's own reason for a refused access already carries the hint.
      constexpr std::string_view kHint = " (see the README on the udev rule)";
      // Compared without the hint's leading space, so a detail that is nothing but the hint also
      // counts as hinted and does not get it twice.
      const bool hinted = result.detail.ends_with(kHint.substr(1));
      return "the keyboard at " + result.path + " cannot be opened: " + result.detail +
             (hinted ? std::string() : std::string(kHint));
    }
    case Outcome::kNotSent:
      return step + "the report could not be sent to the keyboard";
    case Outcome::kNoReply:
      return step + "no reply from the keyboard within " + std::to_string(result.wait.count()) +
             " ms";
    case Outcome::kRefused:
      return step + "refused by the keyboard (status " + std::to_string(result.status) + ")";
    case Outcome::kForeignReply:
      // For this outcome status holds the report ID that arrived, not a status code as for
      // kRefused.
      return step + "the keyboard answered with report ID 0x" +
             HexText(static_cast<std::uint32_t>(result.status), 2) + " instead of 0x01";
    case Outcome::kUnplugged:
      return step + "the keyboard was unplugged";
    case Outcome::kConnectionLost:
      return step + "the connection to the keyboard broke";
    case Outcome::kStopped:
      return step + "stopped";
    case Outcome::kBusy:
      // Path and detail may both be empty; the text then reads "the keyboard is busy with a
      // transfer by another program; nothing was sent".
      return (result.path.empty() ? std::string("the keyboard")
                                  : "the keyboard at " + result.path) +
             " is busy with a transfer by " +
             (result.detail.empty() ? std::string("another program") : result.detail) +
             "; nothing was sent";
  }
  return {};
}

// The views point at string literals, so they stay valid after the call.
std::string_view OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::kDone:
      return "done";
    case Outcome::kNotFound:
      return "not-found";
    case Outcome::kCannotOpen:
      return "cannot-open";
    case Outcome::kNotSent:
      return "not-sent";
    case Outcome::kNoReply:
      return "no-reply";
    case Outcome::kRefused:
      return "refused";
    case Outcome::kForeignReply:
      return "foreign-reply";
    case Outcome::kUnplugged:
      return "unplugged";
    case Outcome::kConnectionLost:
      return "connection-lost";
    case Outcome::kStopped:
      return "stopped";
    case Outcome::kBusy:
      return "busy";
  }
  return {};
}

}  // namespace quellmark
