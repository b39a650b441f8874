// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "update/Processor.h"

namespace quellmark {

// The processor a chosen file is for, from its own name (not its folders): "segment1" anywhere
// in it means Bluetooth, else "segment2" mainboard, else nullopt. Case-sensitive.
std::optional<Processor> ProcessorOfSegmentFile(const std::filesystem::path& file);

// What an automatic-update file name carries in its fixed character positions.
struct SegmentFileVersion {
  Processor processor = Processor::kBluetooth;
  std::string numberText;  // characters 9..16 then 23..24: compares with the keyboard's number
  std::string modelText;   // characters 17..22: must equal the keyboard's model
  friend bool operator==(const SegmentFileVersion&, const SegmentFileVersion&) = default;
};

// Nullopt for names shorter than 29 characters and names that begin with neither "segment1"
// nor "segment2".
std::optional<SegmentFileVersion> ParseSegmentFileName(std::string_view name);

}  // namespace quellmark
