// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "device/HidTransport.h"

namespace quellmark {

// A recording of one program run's traffic with the keyboard, as JSON Lines: a header line
// with the program and the device's ids, then one line per report or event. It holds nothing
// but the traffic and the ids, so that a user can attach it to a bug report.
inline constexpr const char* kRecordingFormatName = "quellmark-recording";
inline constexpr int kRecordingFormatVersion = 1;

struct RecordedDevice {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t releaseNumber = 0;
  std::uint16_t usagePage = 0;
  int interfaceNumber = -1;  // -1 when the system does not say
  friend bool operator==(const RecordedDevice&, const RecordedDevice&) = default;
};

struct RecordingHeader {
  std::string program;  // "quellmark" or "quellmarkctl"
  std::string programVersion;
  // The keyboard the program opened first; nullopt when it never opened one.
  std::optional<RecordedDevice> device;
  friend bool operator==(const RecordingHeader&, const RecordingHeader&) = default;
};

enum class RecordedKind {
  kSent,         // "out": the program wrote a report
  kReceived,     // "in": the program read a report
  kOpen,         // the program opened the keyboard
  kClose,        // the program closed it
  kUnplug,       // the keyboard went away under a read or write
  kReplug,       // it was opened again after going away
  kWriteFailed,  // the report sent just before was not taken
};

struct RecordedEntry {
  RecordedKind kind = RecordedKind::kSent;
  std::uint64_t micros = 0;  // since the recording started
  // kSent: 17 bytes; kReceived: the bytes read (a short read has fewer).
  std::vector<std::uint8_t> bytes;
  std::string path;  // kOpen only
  friend bool operator==(const RecordedEntry&, const RecordedEntry&) = default;
};

struct Recording {
  RecordingHeader header;
  std::vector<RecordedEntry> entries;
};

// Why a recording was refused: the 1-based line and the reason.
struct RecordingError {
  std::size_t line = 0;
  std::string reason;
};

// The lines as the writer writes them, without the line break.
std::string RecordingHeaderLine(const RecordingHeader& header);
std::string RecordedEntryLine(const RecordedEntry& entry);

// A recording's lines are short (a report is 60 bytes, the header a few hundred) and a real
// session takes kilobytes to a few megabytes; past these a file is refused, not read on.
inline constexpr std::size_t kRecordingLineLimit = std::size_t{64} * 1024;
inline constexpr std::uint64_t kRecordingSizeLimit = std::uint64_t{16} * 1024 * 1024;

// Reads a whole recording, a line at a time within the limits above; a damaged, truncated,
// foreign or oversized one is refused with the first line that is wrong.
std::variant<Recording, RecordingError> ReadRecording(std::istream& in);

// |bytes| as lower-case hexadecimal digits, two per byte, without separators.
std::string BytesToHex(const std::vector<std::uint8_t>& bytes);

}  // namespace quellmark
