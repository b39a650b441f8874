// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/SegmentFileName.h"

namespace quellmark {
namespace {

constexpr std::string_view kBluetoothPrefix = "segment1";
constexpr std::string_view kMainboardPrefix = "segment2";
constexpr std::size_t kShortestAutoUpdateName = 29;

}  // namespace

std::optional<Processor> ProcessorOfSegmentFile(const std::filesystem::path& file) {
  const std::string name = file.filename().string();
  // Bluetooth is tested first, so a name that holds both prefixes counts as Bluetooth.
  if (name.find(kBluetoothPrefix) != std::string::npos) return Processor::kBluetooth;
  if (name.find(kMainboardPrefix) != std::string::npos) return Processor::kMainboard;
  return std::nullopt;
}

std::optional<SegmentFileVersion> ParseSegmentFileName(std::string_view name) {
  // The highest position read below is 24, so this check keeps every substr in range and at full
  // length.
  if (name.size() < kShortestAutoUpdateName) return std::nullopt;
  SegmentFileVersion version;
  // The prefix must open the name here, while ProcessorOfSegmentFile finds it anywhere.
  if (name.starts_with(kBluetoothPrefix)) {
    version.processor = Processor::kBluetooth;
  } else if (name.starts_with(kMainboardPrefix)) {
    version.processor = Processor::kMainboard;
  } else {
    return std::nullopt;
  }
  // Characters 9..16 are X7..X4, 17..22 the model X3..X1, 23..24 X0.
  version.numberText = std::string(name.substr(9, 8)) + std::string(name.substr(23, 2));
  // Positions count from 0: "segment1_ABCDEFGHmnopqrIJ.bin", exactly 29 characters, gives the
  // number "ABCDEFGHIJ" and the model "mnopqr".
  version.modelText = std::string(name.substr(17, 6));
  return version;
}

}  // namespace quellmark
