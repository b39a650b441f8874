// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/AutoUpdatePlan.h"

#include <QString>
#include <charconv>
#include <cstdint>
#include <optional>

#include "update/SegmentFileName.h"
#include "update/UpdateLog.h"

namespace quellmark {
namespace {

// A version number text as a hexadecimal number, or nullopt unless every character is a hex
// digit. Ten digits exceed 32 bits, so the whole value is kept.
std::optional<std::uint64_t> ParseHexNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
  if (error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::vector<AutoUpdateDecision> PlanAutoUpdate(const std::vector<std::string>& fileNames,
                                               const KeyboardVersionTexts& keyboard,
                                               bool& autoUpdateStarted) {
  std::vector<AutoUpdateDecision> decisions;
  for (const std::string& name : fileNames) {
    const std::optional<SegmentFileVersion> file = ParseSegmentFileName(name);
    if (!file || file->modelText != keyboard.Model(file->processor)) continue;

    const std::optional<std::uint64_t> fileNumber = ParseHexNumber(file->numberText);
    if (!fileNumber) {
      qCWarning(lcUpdate).noquote() << "Skipped" << QString::fromStdString(name)
                                    << "- its version characters are not hexadecimal digits";
      continue;
    }
    const std::optional<std::uint64_t> keyboardNumber =
        ParseHexNumber(keyboard.Number(file->processor));
    const bool bluetooth = file->processor == Processor::kBluetooth;

    AutoUpdateDecision decision;
    decision.fileName = name;
    decision.processor = file->processor;
    // Without a readable keyboard number nothing is known to be older: the file is not offered.
    if (!keyboardNumber || *fileNumber <= *keyboardNumber) {
      decision.message = {kAutoUpdateContext,
                          bluetooth ? kBluetoothLatestMessage : kMainboardLatestMessage};
    } else if (autoUpdateStarted) {
      decision.message = {kAutoUpdateContext, bluetooth ? kMainboardBeingUpdatedMessage
                                                        : kBluetoothBeingUpdatedMessage};
    } else {
      autoUpdateStarted = true;
      decision.kind = AutoUpdateDecision::Kind::kStartTransfer;
    }
    decisions.push_back(std::move(decision));
  }
  return decisions;
}

}  // namespace quellmark
