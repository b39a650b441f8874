// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/VersionRecord.h"

#include <QtGlobal>
#include <cstdio>
#include <initializer_list>

namespace quellmark {
// Holds the version bytes of both processors in one array and turns them into text. The two
// replies are parsed into that array, and every reader reaches a byte through At, which maps a
// processor and an index to its place. The text methods differ only in which bytes they pick,
// highest index first, and share one hex formatter.
VersionRecord VersionRecord::FromReplies(const DeviceReport& first, const DeviceReport& second) {
  return VersionRecord(ParseVersionReplies(first, second));
}

std::uint8_t VersionRecord::At(Processor processor, int index) const {
  // The mainboard's bytes follow the eight Bluetooth ones, so its index 7 is byte 15. The index
  // must stay within 0 to 7, as a larger one would reach the other processor or leave the array.
  const int base = processor == Processor::kBluetooth ? 0 : 8;
  return bytes_[static_cast<std::size_t>(base) + static_cast<std::size_t>(index)];
}

bool VersionRecord::IsUnknown() const {
  // Only the first and last byte of each processor count, and all four must be 0xFF. One processor
  // with real values keeps the record known.
  return At(Processor::kBluetooth, 0) == 0xFF && At(Processor::kBluetooth, 7) == 0xFF &&
         At(Processor::kMainboard, 0) == 0xFF && At(Processor::kMainboard, 7) == 0xFF;
}

namespace {

std::string HexDigits(std::initializer_list<std::uint8_t> bytes) {
  std::string text;
  for (std::uint8_t byte : bytes) {
    // Two digits and the terminating null; a byte such as 0x0A gives "0a", so the text length
    // stays fixed.
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

}  // namespace

std::string VersionRecord::DisplayedVersion(Processor p) const {
  return HexDigits(
      {At(p, 7), At(p, 6), At(p, 5), At(p, 4), At(p, 3), At(p, 2), At(p, 1), At(p, 0)});
}

std::string VersionRecord::NumberText(Processor p) const {
  return HexDigits({At(p, 7), At(p, 6), At(p, 5), At(p, 4), At(p, 0)});
}

std::string VersionRecord::ModelText(Processor p) const {
  return HexDigits({At(p, 3), At(p, 2), At(p, 1)});
}

TranslatableText FirmwareVersionsText(const std::optional<VersionRecord>& record) {
  // The record is tested for presence first, so IsUnknown is never called on an empty optional.
  if (!record || record->IsUnknown()) {
    return {"FirmwareVersions", QT_TRANSLATE_NOOP("FirmwareVersions", "Firmware Versions:Unknown")};
  }
  return TranslatableText("FirmwareVersions",
                          QT_TRANSLATE_NOOP("FirmwareVersions",
                                            "Firmware Versions:\nBluetooth-%1\nMainboard-%2"))
      .Arg(record->DisplayedVersion(Processor::kBluetooth))
      .Arg(record->DisplayedVersion(Processor::kMainboard));
}

}  // namespace quellmark
