// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <variant>

#include "device/DeviceReport.h"
#include "device/ExchangeOutcome.h"
#include "device/ReplyLayouts.h"

namespace quellmark {

// What waiting for a reply brought: a reply with the keyboard's report ID, whatever its status,
// or why there is none. kForeignReply: a report with another ID came (the exchange still holds
// it); kNoReply: nothing came in time, the link closed or the wait was asked to stop.
class ReplyOrOutcome {
 public:
  // Implicit: a wait returns either as it is.
  ReplyOrOutcome(const DeviceReport& reply) : value_(reply) {}
  ReplyOrOutcome(Outcome outcome) : value_(outcome) {}

  bool HasReply() const { return std::holds_alternative<DeviceReport>(value_); }
  // The reply; only with HasReply().
  const DeviceReport& reply() const { return std::get<DeviceReport>(value_); }
  // kDone when a reply came.
  Outcome outcome() const { return HasReply() ? Outcome::kDone : std::get<Outcome>(value_); }
  // The reply's status byte; nullopt without a reply.
  std::optional<std::uint8_t> status() const {
    return HasReply() ? std::optional<std::uint8_t>(ReplyStatusOf(reply())) : std::nullopt;
  }

 private:
  std::variant<DeviceReport, Outcome> value_;
};

}  // namespace quellmark
