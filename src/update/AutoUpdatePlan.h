// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "update/KeyboardVersionTexts.h"
#include "update/Processor.h"

namespace quellmark {

// One step of Auto Update, in the order the files were found.
struct AutoUpdateDecision {
  enum class Kind {
    kStartTransfer,  // send |fileName| to |processor|
    kMessage,        // show |message|
  };
  Kind kind = Kind::kMessage;
  std::string fileName;  // the segment file the decision is about
  Processor processor = Processor::kBluetooth;
  std::string message;

  friend bool operator==(const AutoUpdateDecision&, const AutoUpdateDecision&) = default;
};

// The messages Auto Update shows.
inline constexpr const char* kBluetoothLatestMessage = "Bluetooth is the latest version";
inline constexpr const char* kMainboardLatestMessage = "Mainboard is the latest version";
inline constexpr const char* kMainboardBeingUpdatedMessage =
    "Mainboard is being updated, \nbluetooth need update next time";
inline constexpr const char* kBluetoothBeingUpdatedMessage =
    "Bluetooth is being updated, \nmainboard need update next time";

// Decides Auto Update over |fileNames| (bare names, in search order) against the keyboard's
// texts. Files of 29 characters or more whose model matches are compared by number, both read
// as hexadecimal: not newer gives "... is the latest version"; newer starts a transfer unless
// |autoUpdateStarted| is already set (then the "being updated" message). The first start sets
// |autoUpdateStarted|, which stays set for the caller's run. A name whose version characters are
// not hexadecimal digits is skipped with a log line; other names are skipped silently.
std::vector<AutoUpdateDecision> PlanAutoUpdate(const std::vector<std::string>& fileNames,
                                               const KeyboardVersionTexts& keyboard,
                                               bool& autoUpdateStarted);

}  // namespace quellmark
