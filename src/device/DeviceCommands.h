#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>

#include "device/CommandReport.h"
#include "device/DeviceLink.h"
#include "device/ReplySink.h"

namespace quellmark {

// The 14 ASCII characters that identify this program to the keyboard.
inline constexpr std::string_view kIdentificationString = "QuellmarkUtil3";
static_assert(kIdentificationString.size() == 14);

// Each operation runs as one exchange, returns 1 for success and 0 for failure, and writes its
// diagnostics to the device log. Every command attempted while not connected logs
// "Can't find device!" and sends nothing.

// Sends |report| and waits for one reply; succeeds only on status 1. With |replyType| set, only
// a reply of that type answers (others are dropped while the wait goes on). A request on |stop|
// ends the wait at once.
int SimpleExchange(DeviceLink::Exchange& exchange, const DeviceReport& report, ReplySink& sink,
                   std::optional<std::uint8_t> replyType = std::nullopt, std::stop_token stop = {});

// Identify command, then the identification string; each must be answered with status 1. A
// request on |stop| ends it at once, with 0.
int Identify(DeviceLink& link, ReplySink& sink, std::stop_token stop = {});

// Clears the version reply and sends the version query without waiting; the caller waits for
// the two version replies in the same exchange.
int RequestVersions(DeviceLink::Exchange& exchange, ReplySink& sink);

// The keyboard's USB name as the set-name data report carries it: 16 bytes, zero-padded; all
// zero means that no name is to be sent.
using DeviceName = std::array<std::uint8_t, 16>;

// Sets the keyboard's USB name to |name|; does nothing and succeeds when it is all zero.
int SendDeviceName(DeviceLink& link, ReplySink& sink, const DeviceName& name);

// Close command; on status 1 the link closes its handles.
int SendClose(DeviceLink& link, ReplySink& sink);

// Read counter: the counter reply stores the count in |sink|. The result is the simple
// exchange's; callers may ignore it.
int ReadCounter(DeviceLink& link, ReplySink& sink);

// Reset counter; the reply's content is not examined beyond its status.
int ResetCounter(DeviceLink& link, ReplySink& sink);

}  // namespace quellmark
