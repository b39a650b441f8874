// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "device/DeviceReport.h"
#include "device/ReplyLayouts.h"
#include "update/Processor.h"
#include "util/TranslatableText.h"

namespace quellmark {

// The 16 version bytes the keyboard reports over two version replies: B0..B7 (Bluetooth) then
// M0..M7 (mainboard).
class VersionRecord {
 public:
  using Bytes = VersionBytes;

  VersionRecord() = default;
  explicit VersionRecord(const Bytes& bytes) : bytes_(bytes) {}

  // The record the two version replies carry.
  static VersionRecord FromReplies(const DeviceReport& first, const DeviceReport& second);

  const Bytes& bytes() const { return bytes_; }

  // B0, B7, M0 and M7 all 0xFF: the keyboard does not know its versions.
  bool IsUnknown() const;

  // X7 X6 X5 X4 X3 X2 X1 X0, two lower-case hex digits each (16 digits).
  std::string DisplayedVersion(Processor processor) const;
  // X7 X6 X5 X4 X0 (10 digits): what Auto Update compares.
  std::string NumberText(Processor processor) const;
  // X3 X2 X1 (6 digits): what a segment file must match.
  std::string ModelText(Processor processor) const;

  friend bool operator==(const VersionRecord&, const VersionRecord&) = default;

 private:
  std::uint8_t At(Processor processor, int index) const;

  Bytes bytes_{};
};

// The update dialog's version text: "Firmware Versions:" then either "Unknown" (no line break)
// or "\nBluetooth-<16 digits>\nMainboard-<16 digits>". No record reads as unknown versions.
TranslatableText FirmwareVersionsText(const std::optional<VersionRecord>& record);

}  // namespace quellmark
