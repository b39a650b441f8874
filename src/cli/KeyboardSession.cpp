#include "cli/KeyboardSession.h"

#include <algorithm>

#include "device/CommandCodes.h"
#include "device/CommandReport.h"
#include "device/DeviceCommands.h"

namespace quellmark::cli {
namespace {

bool IsKeyboard(const HidInterfaceInfo& info) {
  return info.vendorId == kKeyboardVendorId && info.productId == kKeyboardProductId &&
         info.releaseNumber == kKeyboardRelease;
}

// The session reads what it needs from the replies themselves.
class IgnoringSink final : public ReplySink {
 public:
  void StoreClickCount(float) override {}
  void StoreStatusReply(const DeviceReport&) override {}
  void StoreVersionReply(const DeviceReport&) override {}
};

}  // namespace

// Passes everything to the real transport and keeps why the last open failed, which the link
// only logs.
class KeyboardSession::OpenErrorRecorder final : public HidTransport {
 public:
  explicit OpenErrorRecorder(HidTransport& transport) : transport_(transport) {}

  std::vector<HidInterfaceInfo> Enumerate() override { return transport_.Enumerate(); }
  std::unique_ptr<HidConnection> Open(const std::string& path, std::string* error) override {
    std::string reason;
    std::unique_ptr<HidConnection> connection = transport_.Open(path, &reason);
    lastError_ = connection ? std::string() : reason;
    if (error) *error = reason;
    return connection;
  }
  const std::string& lastError() const { return lastError_; }

 private:
  HidTransport& transport_;
  std::string lastError_;
};

KeyboardSession::KeyboardSession(HidTransport& transport, LinkTimings timings)
    : transport_(std::make_unique<OpenErrorRecorder>(transport)),
      timings_(timings),
      link_(*transport_, timings) {}

KeyboardSession::~KeyboardSession() = default;

std::vector<HidInterfaceInfo> KeyboardSession::ListKeyboards() {
  std::vector<HidInterfaceInfo> keyboards = transport_->Enumerate();
  std::erase_if(keyboards, [](const HidInterfaceInfo& info) { return !IsKeyboard(info); });
  return keyboards;
}

ExchangeResult KeyboardSession::Open() {
  ExchangeResult result;
  result.step = "open";
  link_.FindDevice();
  if (link_.IsOpen()) {
    path_ = result.path = link_.devicePath();
    return result;
  }
  if (!link_.IsConnected()) {
    result.outcome = Outcome::kNotFound;
    return result;
  }
  result.outcome = Outcome::kCannotOpen;
  result.path = link_.devicePath();
  result.detail = transport_->lastError().empty() ? "no reason given" : transport_->lastError();
  return result;
}

ExchangeResult KeyboardSession::Identify() {
  const auto* text = reinterpret_cast<const std::uint8_t*>(kIdentificationString.data());
  return RunStep("identify",
                 {BuildCommandReport(Command::kIdentify,
                                     static_cast<std::uint8_t>(kIdentificationString.size())),
                  BuildDataReport({text, kIdentificationString.size()})});
}

ExchangeResult KeyboardSession::ReadCount() {
  return RunStep("read the click counter", {BuildCommandReport(Command::kReadCounter)},
                 CodeOf(Command::kReadCounter));
}

ExchangeResult KeyboardSession::ResetCount() {
  return RunStep("reset the click counter", {BuildCommandReport(Command::kResetCounter)});
}

ExchangeResult KeyboardSession::Close() {
  ExchangeResult result = RunStep("close", {BuildCommandReport(Command::kClose)});
  if (result) link_.CloseDevice();
  return result;
}

ExchangeResult KeyboardSession::RunStep(std::string step,
                                        std::initializer_list<DeviceReport> reports,
                                        std::optional<std::uint8_t> replyType) {
  ExchangeResult result;
  result.step = std::move(step);
  result.path = path_;
  IgnoringSink sink;
  DeviceLink::Exchange exchange = link_.BeginExchange();
  // What arrived before this step asked anything answers nothing in it.
  exchange.ClearInReport();
  for (const DeviceReport& report : reports) {
    if (!link_.IsOpen()) return Failed(std::move(result), Outcome::kConnectionLost);
    if (exchange.SendReport(report) == 0) return Failed(std::move(result), Outcome::kNotSent);
    const int status = exchange.WaitReply(sink, replyType);
    if (status == -2) {
      result.wait = timings_.replyWait;
      return Failed(std::move(result),
                    link_.IsOpen() ? Outcome::kNoReply : Outcome::kConnectionLost);
    }
    const DeviceReport reply = exchange.inReport();
    if (status == -1) {
      result.outcome = Outcome::kForeignReply;
      result.status = reply[0];
      return result;
    }
    if (status != kStatusAccepted) {
      result.outcome = Outcome::kRefused;
      result.status = status;
      return result;
    }
    if (reply[1] == CodeOf(Command::kReadCounter)) {
      result.count = static_cast<std::int32_t>(GetLittleEndian32(reply, 4));
    }
  }
  return result;
}

// A keyboard that is no longer listed was unplugged, whatever the link saw first.
ExchangeResult KeyboardSession::Failed(ExchangeResult result, Outcome ifStillPresent) {
  result.outcome = KeyboardPresent() ? ifStillPresent : Outcome::kUnplugged;
  return result;
}

bool KeyboardSession::KeyboardPresent() {
  const std::vector<HidInterfaceInfo> keyboards = ListKeyboards();
  return std::any_of(keyboards.begin(), keyboards.end(),
                     [&](const HidInterfaceInfo& info) { return info.path == path_; });
}

}  // namespace quellmark::cli
