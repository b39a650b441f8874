// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>

#include "device/CommandReport.h"
#include "device/DeviceLink.h"
#include "device/ExchangeOutcome.h"

namespace quellmark {

// The 14 ASCII characters that identify this program to the keyboard.
inline constexpr std::string_view kIdentificationString = "QuellmarkUtil3";
static_assert(kIdentificationString.size() == 14);

// Each operation runs as one exchange, says how it ended and writes its diagnostics to the
// device log. Every command attempted while not connected logs "Can't find device!", sends
// nothing and ends with kNotFound. Whenever a counter reply answers, the result carries its
// count, whatever the command.

// What a reply with another report ID does to an exchange.
enum class ForeignReplies {
  kFail,        // it answers, and fails the exchange
  kPassedOver,  // it is dropped and the wait goes on, within the reply wait
};

// Sends |report| and waits for one reply; done only on status 1. With |replyType| set, only a
// reply of that type answers (others are dropped while the wait goes on). A request on |stop|
// ends the wait at once (kStopped). The result names no step.
ExchangeResult SimpleExchange(DeviceLink::Exchange& exchange, const DeviceReport& report,
                              std::optional<std::uint8_t> replyType = std::nullopt,
                              std::stop_token stop = {},
                              ForeignReplies foreign = ForeignReplies::kFail);

// Identify command, then the identification string; each must be answered with status 1. A
// request on |stop| ends it at once.
ExchangeResult Identify(DeviceLink& link, std::stop_token stop = {});

// Sends the version query without waiting; the caller waits for the two version replies in the
// same exchange. Done once the query went out.
ExchangeResult RequestVersions(DeviceLink::Exchange& exchange);

// The keyboard's USB name as the set-name data report carries it: 16 bytes, zero-padded; all
// zero means that no name is to be sent.
using DeviceName = std::array<std::uint8_t, 16>;

// Sets the keyboard's USB name to |name|; does nothing and is done when it is all zero. A reply
// with another report ID is passed over in both of its exchanges: a keyboard that sent one ahead
// of the name command's answer would otherwise wait for a name the data report never brought,
// and take the next report for it.
ExchangeResult SendDeviceName(DeviceLink& link, const DeviceName& name);

// Close command; once accepted the link closes its handles.
ExchangeResult SendClose(DeviceLink& link);

// Read counter: only a counter reply answers, and its count is in the result.
ExchangeResult ReadCounter(DeviceLink& link);

// Reset counter; the reply's content is not examined beyond its status.
ExchangeResult ResetCounter(DeviceLink& link);

}  // namespace quellmark
