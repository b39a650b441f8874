// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceCommands.h"

#include <algorithm>
#include <chrono>

#include "device/DeviceLog.h"
#include "device/ReplyLayouts.h"

namespace quellmark {
namespace {

// Runs the keyboard's commands as exchanges of reports. SimpleExchange sends one report, waits,
// and sorts the answer into an outcome; CommandWithData chains two such calls for commands that
// carry data. RequestVersions only sends, leaving the replies to its caller. A fresh
// ExchangeResult counts as done, so outcomes are written only where something went wrong.
constexpr std::uint8_t kIdentificationLength = 14;
constexpr auto kDeviceNameLength = static_cast<std::uint8_t>(std::tuple_size_v<DeviceName>);

ExchangeResult NotConnected(const DeviceLink::Exchange& exchange) {
  qCWarning(lcDevice, "Can't find device!");
  ExchangeResult result;
  result.outcome = Outcome::kNotFound;
  result.path = exchange.link().devicePath();
  return result;
}

// The command report, then, once it is accepted, the data report, on one exchange.
ExchangeResult CommandWithData(DeviceLink& link, const DeviceReport& command,
                               const DeviceReport& data, std::stop_token stop = {},
                               ForeignReplies foreign = ForeignReplies::kFail) {
  // Both reports share one exchange, because a keyboard that accepted the command expects its data
  // next.
  DeviceLink::Exchange exchange = link.BeginExchange();
  ExchangeResult result = SimpleExchange(exchange, command, std::nullopt, stop, foreign);
  // The data stays unsent unless the command was accepted, and the caller gets the command's own
  // failure.
  if (!result) return result;
  return SimpleExchange(exchange, data, std::nullopt, std::move(stop), foreign);
}

// Nothing went out: another program transfers to the keyboard.
ExchangeResult Busy(const DeviceLink::Exchange& exchange, ExchangeResult result) {
  result.outcome = Outcome::kBusy;
  // When no holder is recorded, an empty one is described instead.
  result.detail = DescribeHolder(exchange.busy().value_or(NodeHolder{}));
  return result;
}

ExchangeResult Named(ExchangeResult result, std::string step) {
  result.step = std::move(step);
  return result;
}

}  // namespace

ExchangeResult SimpleExchange(DeviceLink::Exchange& exchange, const DeviceReport& report,
                              std::optional<std::uint8_t> replyType, std::stop_token stop,
                              ForeignReplies foreign) {
  if (!exchange.IsConnected()) return NotConnected(exchange);
  DeviceLink& link = exchange.link();
  ExchangeResult result;
  result.path = link.devicePath();
  // A link that closed under the exchange is a lost connection, not a refusal.
  auto lost = [&] { return !exchange.IsConnected() || !link.IsOpen(); };
  // Busy is sorted out first, since it says nothing about the connection. For other failures
  // |lost| looks at the link now, after the attempt, which tells a keyboard that went away from a
  // report that could not be sent.
  if (const Outcome sent = exchange.SendReport(report); sent != Outcome::kDone) {
    if (sent == Outcome::kBusy) return Busy(exchange, std::move(result));
    result.outcome = lost() ? Outcome::kConnectionLost : Outcome::kNotSent;
    return result;
  }
  // Passed over, a reply with another report ID leaves the rest of the reply wait to the answer.
  const auto deadline = std::chrono::steady_clock::now() + link.timings().replyWait;
  ReplyOrOutcome answer = exchange.WaitReply(replyType, stop);
  // With kFail the loop is skipped, so the first foreign reply is the answer. With kPassedOver, a
  // foreign reply in hand once the deadline has passed is not dropped any more and ends as
  // kForeignReply below.
  while (foreign == ForeignReplies::kPassedOver && answer.outcome() == Outcome::kForeignReply &&
         std::chrono::steady_clock::now() < deadline) {
    qCDebug(lcDevice, "Reply with report ID 0x%02x passed over", ReportIdOf(exchange.inReport()));
    answer = exchange.WaitReply(replyType, stop);
  }
  // Copied before the test for a missing reply but read only after it.
  const DeviceReport reply = exchange.inReport();
  if (answer.outcome() == Outcome::kNoReply) {
    // A wait cut short by |stop| or by a lost link also comes back as kNoReply, so the cause is
    // worked out here. The stop request is tested first and wins when both are true.
    if (stop.stop_requested()) {
      result.outcome = Outcome::kStopped;
    } else if (lost()) {
      result.outcome = Outcome::kConnectionLost;
    } else {
      result.outcome = Outcome::kNoReply;
      // Recorded only for a plain timeout, not for a stop or a lost link.
      result.wait = link.timings().replyWait;
    }
    return result;
  }
  // Done before the status is judged, so a counter reply that refuses the command still delivers
  // its count.
  if (IsCounterReply(reply)) result.count = ParseCounterReply(reply);
  if (!answer.HasReply()) {
    result.outcome = Outcome::kForeignReply;
    // For a foreign reply this field holds the report ID that came, not a status byte.
    result.status = ReportIdOf(reply);
  } else if (answer.status() != kStatusAccepted) {
    // Any status other than 1 is a refusal, not just kStatusRejected; a 0 ends here too.
    result.outcome = Outcome::kRefused;
    result.status = ReplyStatusOf(answer.reply());
  }
  return result;
}

ExchangeResult Identify(DeviceLink& link, std::stop_token stop) {
  // The command announces 14 bytes and the data report brings them, so the constant and the string
  // must change together.
  const auto* text = reinterpret_cast<const std::uint8_t*>(kIdentificationString.data());
  return Named(
      CommandWithData(link, BuildCommandReport(Command::kIdentify, kIdentificationLength),
                      BuildDataReport({text, kIdentificationString.size()}), std::move(stop)),
      "identify");
}

ExchangeResult RequestVersions(DeviceLink::Exchange& exchange) {
  // Checked here because this function sends by itself and does not go through SimpleExchange.
  if (!exchange.IsConnected()) return Named(NotConnected(exchange), "request the versions");
  ExchangeResult result;
  result.step = "request the versions";
  result.path = exchange.link().devicePath();
  if (const Outcome sent = exchange.SendReport(BuildCommandReport(Command::kVersions));
      sent == Outcome::kBusy) {
    return Busy(exchange, std::move(result));
  } else if (sent != Outcome::kDone) {
    result.outcome = exchange.link().IsOpen() ? Outcome::kNotSent : Outcome::kConnectionLost;
  }
  return result;
}

ExchangeResult SendDeviceName(DeviceLink& link, const DeviceName& name) {
  ExchangeResult result;
  result.step = "set the device name";
  // Returns a done result that still names its step, with nothing sent.
  if (std::all_of(name.begin(), name.end(), [](std::uint8_t b) { return b == 0; })) return result;
  // The empty stop token can never request a stop, so none can come between the command and the
  // name it announces.
  return Named(CommandWithData(link, BuildCommandReport(Command::kSetDeviceName, kDeviceNameLength),
                               BuildDataReport(name), {}, ForeignReplies::kPassedOver),
               std::move(result.step));
}

ExchangeResult SendClose(DeviceLink& link) {
  ExchangeResult result;
  {
    // The inner block ends the exchange before CloseDevice is called on the same link.
    DeviceLink::Exchange exchange = link.BeginExchange();
    result = SimpleExchange(exchange, BuildCommandReport(Command::kClose));
  }
  // A refused or unanswered close command skips this, and the result tells the caller why.
  if (result) link.CloseDevice();
  return Named(std::move(result), "close");
}

ExchangeResult ReadCounter(DeviceLink& link) {
  DeviceLink::Exchange exchange = link.BeginExchange();
  // Only a counter reply carries the count.
  return Named(SimpleExchange(exchange, BuildCommandReport(Command::kReadCounter),
                              CodeOf(Command::kReadCounter)),
               "read the click counter");
}

ExchangeResult ResetCounter(DeviceLink& link) {
  DeviceLink::Exchange exchange = link.BeginExchange();
  // No reply type is asked for, so a reply of another type can answer as well, unlike in
  // ReadCounter. If it is a counter reply, its count is still in the result.
  return Named(SimpleExchange(exchange, BuildCommandReport(Command::kResetCounter)),
               "reset the click counter");
}

}  // namespace quellmark
