// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/DeviceLink.h"
#include "device/ExchangeOutcome.h"
#include "device/HidTransport.h"
#include "device/LinkTimings.h"

namespace quellmark::cli {

// quellmarkctl's conversation with the keyboard on any transport: finds and opens it, runs the
// device operations one per step and says how each ended, telling a missing reply, a refusal
// and an unplugged keyboard apart.
class KeyboardSession {
 public:
  // With |chosenPath| (what --device names) the session sees no other keyboard: every search,
  // also the one a transfer makes again, finds that one or none. A keyboard that comes back
  // under another path is not followed.
  explicit KeyboardSession(HidTransport& transport, LinkTimings timings = {},
                           std::string chosenPath = {});
  ~KeyboardSession();
  KeyboardSession(const KeyboardSession&) = delete;
  KeyboardSession& operator=(const KeyboardSession&) = delete;

  // The keyboards present that the session may use, in the system's order.
  std::vector<HidInterfaceInfo> ListKeyboards();

  // Finds the keyboard and opens it: kDone, kNotFound, kCannotOpen, or kBusy (its detail names
  // the program) while another program holds it for a transfer. Without the chosen keyboard,
  // kNotFound's detail says what is at its path instead. A busy keyboard is searched for again
  // every |busyRetry| until it is free, for up to |busyWait|; |onWaiting| hears the first kBusy.
  ExchangeResult Open(std::chrono::milliseconds busyWait = {},
                      const std::function<void(const ExchangeResult&)>& onWaiting = {},
                      std::chrono::milliseconds busyRetry = std::chrono::milliseconds(100));

  // The identify command, then the identification string.
  ExchangeResult Identify();
  // The counter reply's count is in the result.
  ExchangeResult ReadCount();
  ExchangeResult ResetCount();
  // The close command; once accepted the session lets the keyboard go.
  ExchangeResult Close();

  const std::string& path() const { return path_; }
  // The open link, for the update operations that run their own exchanges on it.
  DeviceLink& link() { return link_; }
  // Whether the keyboard that Open() found is still listed: a link that closed while it is
  // tells a broken connection from an unplugged keyboard.
  bool KeyboardPresent();

 private:
  class ChosenKeyboardTransport;

  // One search, no waiting.
  ExchangeResult OpenOnce();
  // |result| of an operation on the keyboard that Open() found: a link that went away under it
  // was unplugged or lost its connection.
  ExchangeResult Settled(ExchangeResult result);

  std::unique_ptr<ChosenKeyboardTransport> transport_;
  DeviceLink link_;
  std::string path_;
};

}  // namespace quellmark::cli
