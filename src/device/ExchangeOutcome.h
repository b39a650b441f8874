// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quellmark {

// How one exchange with the keyboard (or one step of a longer operation) ended.
enum class Outcome {
  kDone,
  kNotFound,        // no keyboard is present
  kCannotOpen,      // present, but opening it failed; detail says why
  kNotSent,         // the report could not be written
  kNoReply,         // nothing came back in time
  kRefused,         // the keyboard answered with a status other than 1
  kForeignReply,    // the answer had another report ID
  kUnplugged,       // the keyboard disappeared
  kConnectionLost,  // the connection broke while the keyboard is still listed
  kStopped,         // the caller asked the operation to stop
  kBusy,            // another program holds the keyboard for a transfer; nothing was sent
};

struct ExchangeResult {
  std::string step;  // what was attempted: "identify", "read the click counter", ...
  Outcome outcome = Outcome::kDone;
  std::string path;  // the keyboard's interface, once found
  int status = 1;    // kRefused: the status byte; kForeignReply: the report ID
  // kCannotOpen: the system's reason; kNotFound: why the keyboard asked for is not there, when
  // one was asked for; kBusy: the program that holds it ("process 4242 (quellmarkctl)").
  std::string detail;
  std::chrono::milliseconds wait{0};  // kNoReply: how long the reply was waited for
  std::optional<std::int32_t> count;  // the count, whenever a counter reply answered

  explicit operator bool() const { return outcome == Outcome::kDone; }
};

// One line for the user: what was attempted and what happened.
std::string DescribeFailure(const ExchangeResult& result);
// A stable word for scripts: "no-reply", "refused", "unplugged", ...
std::string_view OutcomeName(Outcome outcome);

}  // namespace quellmark
