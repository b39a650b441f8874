// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/Processor.h"

namespace quellmark::cli {

// What a firmware command is about to send, shown before anything goes to the keyboard.
struct FirmwarePreview {
  std::filesystem::path file{};
  std::optional<std::uintmax_t> size{};  // nullopt: sizeError says why it is not known
  std::string sizeError{};
  Processor processor = Processor::kBluetooth;
  // The keyboard's firmware of |processor| as the update dialog shows it (16 hex digits);
  // nullopt: keyboardVersionError says why it is not known.
  std::optional<std::string> keyboardVersion{};
  std::string keyboardVersionError{};
  // The version the file's name carries; nullopt: its name does not say.
  std::optional<std::string> fileVersion{};
  // The processor the file's name is for ("segment1", "segment2"); nullopt: it names none.
  std::optional<Processor> nameProcessor{};
};

// The displayed version (X7 to X0) that an automatic-update file name carries, when it is
// the name of a segment file for |processor|: its characters 9 to 24, which hold the version
// digits, the model digits and the last version digits in the order the dialog shows them.
// Nullopt when they are not all hexadecimal digits.
std::optional<std::string> FileVersionOfName(std::string_view name, Processor processor);

// A processor as every line of the firmware commands names it, in the middle of a sentence or
// not: "Bluetooth", a name, and "mainboard".
std::string ProcessorWord(Processor processor);

// The preview, one line each: file, size, processor, the keyboard's version and the file's;
// then a warning for what may be a mistake: an empty file, a name for the other processor, or a
// file for another model than the keyboard's.
std::vector<std::string> FirmwarePreviewLines(const FirmwarePreview& preview);

}  // namespace quellmark::cli
