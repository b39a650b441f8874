// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/KeyboardSession.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "cli/DeviceChoice.h"
#include "device/DeviceCommands.h"

namespace quellmark::cli {

// Passes everything to the real transport, hides the keyboards other than the chosen one (when
// there is a choice), and keeps why the last open failed, which the link only logs.
class KeyboardSession::ChosenKeyboardTransport final : public HidTransport {
 public:
  // An empty |chosen| turns the filter off in both Enumerate() and Open().
  ChosenKeyboardTransport(HidTransport& transport, std::string chosen)
      : transport_(transport), chosen_(std::move(chosen)) {}

  std::vector<HidInterfaceInfo> Enumerate() override {
    if (chosen_.empty()) return transport_.Enumerate();
    return OnlyChosenKeyboard(transport_.Enumerate(), chosen_);
  }
  Result<std::unique_ptr<HidConnection>> Open(const std::string& path) override {
    // Only what the search listed is opened, never a path because it was given.
    if (!chosen_.empty() && path != chosen_) {
      lastError_ = "not the keyboard --device names";
      return Failed{lastError_};
    }
    Result<std::unique_ptr<HidConnection>> connection = transport_.Open(path);
    // Cleared on success, so that OpenOnce() cannot report the reason of an earlier failure.
    lastError_ = connection ? std::string() : connection.error();
    return connection;
  }
  const std::string& lastError() const { return lastError_; }
  const std::string& chosen() const { return chosen_; }
  // Goes round the filter, so that a missing chosen keyboard can be explained by what is listed
  // instead.
  std::vector<HidInterfaceInfo> EnumerateAll() { return transport_.Enumerate(); }

 private:
  // Not owned: the real transport must outlive the session.
  HidTransport& transport_;
  const std::string chosen_;
  std::string lastError_;
};

// The link keeps working through |transport_|, so that member has to stay declared before |link_|:
// it is built first and destroyed last.
KeyboardSession::KeyboardSession(HidTransport& transport, LinkTimings timings,
                                 std::string chosenPath)
    : transport_(std::make_unique<ChosenKeyboardTransport>(transport, std::move(chosenPath))),
      link_(*transport_, timings) {}

// Defined here because the unique_ptr needs the complete ChosenKeyboardTransport to delete it, and
// the header only declares that class.
KeyboardSession::~KeyboardSession() = default;

std::vector<HidInterfaceInfo> KeyboardSession::ListKeyboards() {
  std::vector<HidInterfaceInfo> keyboards = transport_->Enumerate();
  std::erase_if(keyboards, [](const HidInterfaceInfo& info) { return !IsKeyboard(info); });
  return keyboards;
}

ExchangeResult KeyboardSession::Open(std::chrono::milliseconds busyWait,
                                     const std::function<void(const ExchangeResult&)>& onWaiting,
                                     std::chrono::milliseconds busyRetry) {
  // Taken before the first search, so the time that search needs counts towards |busyWait|.
  const auto deadline = std::chrono::steady_clock::now() + busyWait;
  ExchangeResult result = OpenOnce();
  // Only a busy keyboard is worth waiting for; with a zero or negative |busyWait| there is exactly
  // one search.
  if (result.outcome != Outcome::kBusy || busyWait <= std::chrono::milliseconds::zero())
    return result;
  if (onWaiting) onWaiting(result);
  // The other program's lock has no timed wait: look again now and then until it lets go.
  while (result.outcome == Outcome::kBusy && std::chrono::steady_clock::now() < deadline) {
    // Sleeps for |busyRetry| or the time left, whichever is shorter. With a wait of 250 ms and a
    // retry of 100 ms the sleeps are about 100, 100 and 50 ms, less what the searches take, and a
    // last search follows the final sleep.
    std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(
        busyRetry, deadline - std::chrono::steady_clock::now()));
    result = OpenOnce();
  }
  return result;
}

// Runs one search and reads the outcome from the link's state. The order of the tests matters: a
// holder is reported before anything else, then an open link, then no device at all; what remains
// is a device that was found but would not open.
ExchangeResult KeyboardSession::OpenOnce() {
  ExchangeResult result;
  result.step = "open";
  link_.FindDevice();
  if (const std::optional<NodeHolder> holder = link_.busyHolder()) {
    result.outcome = Outcome::kBusy;
    result.path = link_.devicePath();
    result.detail = DescribeHolder(*holder);
    return result;
  }
  if (link_.IsOpen()) {
    // Set only on success: Settled() and KeyboardPresent() later compare against this path.
    path_ = result.path = link_.devicePath();
    return result;
  }
  if (!link_.IsConnected()) {
    result.outcome = Outcome::kNotFound;
    if (!transport_->chosen().empty())
      result.detail =
          DescribeChosenKeyboardMissing(transport_->EnumerateAll(), transport_->chosen());
    return result;
  }
  result.outcome = Outcome::kCannotOpen;
  result.path = link_.devicePath();
  result.detail = transport_->lastError().empty() ? "no reason given" : transport_->lastError();
  return result;
}

ExchangeResult KeyboardSession::Identify() {
  // Qualified, because the plain name would find this member function instead of the free one.
  return Settled(quellmark::Identify(link_));
}

ExchangeResult KeyboardSession::ReadCount() {
  return Settled(ReadCounter(link_));
}

ExchangeResult KeyboardSession::ResetCount() {
  return Settled(ResetCounter(link_));
}

ExchangeResult KeyboardSession::Close() {
  return Settled(SendClose(link_));
}

// Puts the opened path into |result| and, for the outcomes that can mean the keyboard went away,
// lists the keyboards again to choose between kUnplugged and the outcome for one still present.
ExchangeResult KeyboardSession::Settled(ExchangeResult result) {
  result.path = path_;
  Outcome ifStillPresent = result.outcome;
  switch (result.outcome) {
    case Outcome::kNotFound:  // the link closed after Open() found the keyboard
      ifStillPresent = Outcome::kConnectionLost;
      break;
    case Outcome::kNotSent:
    case Outcome::kNoReply:
    case Outcome::kConnectionLost:
      break;
    // Any other outcome stands as it is, without another search.
    default:
      return result;
  }
  // A keyboard that is no longer listed was unplugged, whatever the link saw first.
  result.outcome = KeyboardPresent() ? ifStillPresent : Outcome::kUnplugged;
  return result;
}

// Searches afresh at each call and matches by path alone, so the same keyboard listed under
// another path counts as absent.
bool KeyboardSession::KeyboardPresent() {
  const std::vector<HidInterfaceInfo> keyboards = ListKeyboards();
  return std::any_of(keyboards.begin(), keyboards.end(),
                     [&](const HidInterfaceInfo& info) { return info.path == path_; });
}

}  // namespace quellmark::cli
