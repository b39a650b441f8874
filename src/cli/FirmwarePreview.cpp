// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/FirmwarePreview.h"

#include <algorithm>
#include <cctype>

#include "update/SegmentFileName.h"

namespace quellmark::cli {
namespace {

// Where the version digits begin in an automatic-update name, and how many there are with the
// model digits between them.
constexpr std::size_t kVersionStart = 9;
constexpr std::size_t kVersionLength = 16;
// Where the model digits (X3 X2 X1) stand in a displayed version.
constexpr std::size_t kModelStart = 8;
// Two digits for each of X3, X2 and X1, after the eight of X7 to X4: in "0123456789ABCDEF" the
// model is "89ABCD", and "EF" is X0.
constexpr std::size_t kModelLength = 6;

}  // namespace

std::optional<std::string> FileVersionOfName(std::string_view name, Processor processor) {
  const std::optional<SegmentFileVersion> parsed = ParseSegmentFileName(name);
  // A segment file for the other processor gives nullopt too, so its version is not passed off as
  // one for |processor|.
  if (!parsed || parsed->processor != processor) return std::nullopt;
  const std::string_view digits = name.substr(kVersionStart, kVersionLength);
  // A long name that merely begins like a segment file says nothing of a version.
  if (!std::all_of(digits.begin(), digits.end(),
                   [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }))
    return std::nullopt;
  // |digits| only views the caller's |name|; the copy lets the result outlive it.
  return std::string(digits);
}

std::string ProcessorWord(Processor processor) {
  // Every value but kBluetooth reads as "mainboard", so a further processor would need its own
  // case here.
  return processor == Processor::kBluetooth ? "Bluetooth" : "mainboard";
}

std::vector<std::string> FirmwarePreviewLines(const FirmwarePreview& preview) {
  // These five lines are present whatever is unknown: a missing value is replaced by words, with
  // the error text for size and keyboard version. Labels are padded to 18 columns, as |warning| is
  // below.
  std::vector<std::string> lines{
      "file:             " + preview.file.string(),
      "size:             " +
          (preview.size ? std::to_string(*preview.size) + (*preview.size == 1 ? " byte" : " bytes")
                        : "not known (" + preview.sizeError + ")"),
      "processor:        " + ProcessorWord(preview.processor),
      "keyboard version: " + (preview.keyboardVersion
                                  ? *preview.keyboardVersion
                                  : "not known (" + preview.keyboardVersionError + ")"),
      "file version:     " + preview.fileVersion.value_or("not known from its name"),
  };
  const std::string warning = "warning:          ";
  // An unknown size is no match: an empty optional never equals 0.
  if (preview.size == 0U) lines.push_back(warning + "the file is empty");
  if (preview.nameProcessor && *preview.nameProcessor != preview.processor) {
    lines.push_back(warning + "its name is for the " + ProcessorWord(*preview.nameProcessor) +
                    " processor");
  }
  // Without both versions at full length there is no model to compare, and substr would throw on a
  // string shorter than kModelStart.
  if (preview.fileVersion && preview.keyboardVersion &&
      preview.fileVersion->size() == kVersionLength &&
      preview.keyboardVersion->size() == kVersionLength) {
    const std::string fileModel = preview.fileVersion->substr(kModelStart, kModelLength);
    const std::string keyboardModel = preview.keyboardVersion->substr(kModelStart, kModelLength);
    // Only the model digits count: 0000000001020300 against 1111111101020311 gives no warning, as
    // both hold 010203, while 0000000001020400 differs with 010204.
    if (fileModel != keyboardModel) {
      lines.push_back(warning + "it is for model " + fileModel + "; the keyboard's " +
                      ProcessorWord(preview.processor) + " firmware is model " + keyboardModel);
    }
  }
  return lines;
}

}  // namespace quellmark::cli
