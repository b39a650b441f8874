#include "device/DeviceCommands.h"

#include <algorithm>

#include "device/DeviceLog.h"

namespace quellmark {
namespace {

constexpr std::uint8_t kIdentificationLength = 14;
constexpr auto kDeviceNameLength = static_cast<std::uint8_t>(std::tuple_size_v<DeviceName>);

// Runs |report| as a simple exchange on a fresh exchange of its own.
int RunSimple(DeviceLink& link, const DeviceReport& report, ReplySink& sink,
              std::optional<std::uint8_t> replyType = std::nullopt) {
  DeviceLink::Exchange exchange = link.BeginExchange();
  return SimpleExchange(exchange, report, sink, replyType);
}

}  // namespace

int SimpleExchange(DeviceLink::Exchange& exchange, const DeviceReport& report, ReplySink& sink,
                   std::optional<std::uint8_t> replyType, std::stop_token stop) {
  if (!exchange.IsConnected()) {
    qCWarning(lcDevice, "Can't find device!");
    return 0;
  }
  if (exchange.SendReport(report) == 0) return 0;
  return exchange.WaitReply(sink, replyType, std::move(stop)) == 1 ? 1 : 0;
}

int Identify(DeviceLink& link, ReplySink& sink, std::stop_token stop) {
  DeviceLink::Exchange exchange = link.BeginExchange();
  if (SimpleExchange(exchange, BuildCommandReport(Command::kIdentify, kIdentificationLength), sink,
                     std::nullopt, stop) == 0) {
    return 0;
  }
  const auto* text = reinterpret_cast<const std::uint8_t*>(kIdentificationString.data());
  const DeviceReport data = BuildDataReport({text, kIdentificationString.size()});
  return SimpleExchange(exchange, data, sink, std::nullopt, std::move(stop));
}

int RequestVersions(DeviceLink::Exchange& exchange, ReplySink& sink) {
  sink.StoreVersionReply(DeviceReport{});
  if (!exchange.IsConnected()) {
    qCWarning(lcDevice, "Can't find device!");
    return 0;
  }
  return exchange.SendReport(BuildCommandReport(Command::kVersions)) == 1 ? 1 : 0;
}

int SendDeviceName(DeviceLink& link, ReplySink& sink, const DeviceName& name) {
  if (std::all_of(name.begin(), name.end(), [](std::uint8_t b) { return b == 0; })) return 1;
  DeviceLink::Exchange exchange = link.BeginExchange();
  if (SimpleExchange(exchange, BuildCommandReport(Command::kSetDeviceName, kDeviceNameLength),
                     sink) == 0) {
    return 0;
  }
  return SimpleExchange(exchange, BuildDataReport(name), sink);
}

int SendClose(DeviceLink& link, ReplySink& sink) {
  DeviceLink::Exchange exchange = link.BeginExchange();
  if (SimpleExchange(exchange, BuildCommandReport(Command::kClose), sink) == 0) return 0;
  link.CloseDevice();
  return 1;
}

int ReadCounter(DeviceLink& link, ReplySink& sink) {
  // Only a counter reply carries the count.
  return RunSimple(link, BuildCommandReport(Command::kReadCounter), sink,
                   CodeOf(Command::kReadCounter));
}

int ResetCounter(DeviceLink& link, ReplySink& sink) {
  return RunSimple(link, BuildCommandReport(Command::kResetCounter), sink);
}

}  // namespace quellmark
