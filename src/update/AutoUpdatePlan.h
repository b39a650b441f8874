// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <string>
#include <vector>

#include "update/KeyboardVersionTexts.h"
#include "update/Processor.h"
#include "util/TranslatableText.h"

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
  TranslatableText message;

  friend bool operator==(const AutoUpdateDecision&, const AutoUpdateDecision&) = default;
};

// The messages Auto Update shows, translated in this context.
inline constexpr const char* kAutoUpdateContext = "AutoUpdate";
inline constexpr const char* kBluetoothLatestMessage =
    QT_TRANSLATE_NOOP("AutoUpdate", "Bluetooth is the latest version");
inline constexpr const char* kMainboardLatestMessage =
    QT_TRANSLATE_NOOP("AutoUpdate", "Mainboard is the latest version");
inline constexpr const char* kMainboardBeingUpdatedMessage = QT_TRANSLATE_NOOP(
    "AutoUpdate", "Mainboard is being updated, \nbluetooth need update next time");
inline constexpr const char* kBluetoothBeingUpdatedMessage = QT_TRANSLATE_NOOP(
    "AutoUpdate", "Bluetooth is being updated, \nmainboard need update next time");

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
