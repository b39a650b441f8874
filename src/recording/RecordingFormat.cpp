// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RecordingFormat.h"

#include <nlohmann/json.hpp>

namespace quellmark {
namespace {

using nlohmann::json;

// Pairs an event kind with its text for both directions: ParseEntry searches by name and
// RecordedEntryLine by kind, so one new row serves reader and writer alike.
struct KindName {
  RecordedKind kind;
  const char* name;
};

// Markers are written as "event"; reports as "dir".
constexpr KindName kEvents[] = {
    {RecordedKind::kOpen, "open"},
    {RecordedKind::kClose, "close"},
    {RecordedKind::kUnplug, "unplug"},
    {RecordedKind::kReplug, "replug"},
    {RecordedKind::kWriteFailed, "write-failed"},
};

// Thrown inside the reader only, to leave a line with its reason.
struct Refusal {
  // Holds no line number; ReadRecording adds it where it catches this.
  std::string reason;
};

// Gives 0 to 15, or -1 for any other character. Capitals are accepted too, although BytesToHex
// writes small letters.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Turns each pair of digits into a byte, high digit first: "1fa0" gives 1 * 16 + 15 = 31 and 10 *
// 16 + 0 = 160. The length check comes first because the loop reads text[i + 1]. Empty text gives
// no bytes, which ParseEntry then refuses.
std::vector<std::uint8_t> HexToBytes(const std::string& text) {
  if (text.size() % 2 != 0) throw Refusal{"the report's hexadecimal text has an odd length"};
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]);
    const int low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) throw Refusal{"the report holds a character that is not hexadecimal"};
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

// The result refers into |object|, so it must not outlive it.
const json& Field(const json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) throw Refusal{std::string("'") + name + "' is missing"};
  return *it;
}

std::string StringField(const json& object, const char* name) {
  const json& value = Field(object, name);
  if (!value.is_string()) throw Refusal{std::string("'") + name + "' is not text"};
  return value.get<std::string>();
}

// The library marks only non-negative whole numbers as unsigned, so -1 and 1.0 are refused. The
// limit is what lets ParseHeader narrow the result to 16 bits without loss.
std::uint64_t UnsignedField(const json& object, const char* name, std::uint64_t max) {
  const json& value = Field(object, name);
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() > max)
    throw Refusal{std::string("'") + name + "' is not a number from 0 to " + std::to_string(max)};
  return value.get<std::uint64_t>();
}

RecordingHeader ParseHeader(const json& line) {
  // The object test must come first, since value() throws the library's own exception on anything
  // else, and ReadRecording does not catch that one. A missing "format" becomes null and so
  // compares unequal.
  if (!line.is_object() || line.value("format", json()) != kRecordingFormatName)
    throw Refusal{"not a Quellmark recording (no \"format\": \"quellmark-recording\" header)"};
  const json& version = Field(line, "formatVersion");
  if (!version.is_number_integer()) throw Refusal{"'formatVersion' is not a number"};
  if (version.get<std::int64_t>() != kRecordingFormatVersion) {
    throw Refusal{"recording format " + version.dump() + " is not the one this program reads (" +
                  std::to_string(kRecordingFormatVersion) + ")"};
  }
  RecordingHeader header;
  header.program = StringField(line, "program");
  header.programVersion = StringField(line, "programVersion");
  const json& device = Field(line, "device");
  // Null means that no keyboard was opened and leaves header.device empty; a missing "device" has
  // already been refused by Field.
  if (device.is_null()) return header;
  if (!device.is_object()) throw Refusal{"'device' is neither an object nor null"};
  RecordedDevice ids;
  ids.path = StringField(device, "path");
  ids.vendorId = static_cast<std::uint16_t>(UnsignedField(device, "vendorId", 0xFFFF));
  ids.productId = static_cast<std::uint16_t>(UnsignedField(device, "productId", 0xFFFF));
  ids.releaseNumber = static_cast<std::uint16_t>(UnsignedField(device, "release", 0xFFFF));
  ids.usagePage = static_cast<std::uint16_t>(UnsignedField(device, "usagePage", 0xFFFF));
  // Read by hand, as UnsignedField would refuse the -1 that stands for an unknown interface.
  const json& interface = Field(device, "interface");
  if (!interface.is_number_integer() || interface.get<std::int64_t>() < -1 ||
      interface.get<std::int64_t>() > 255)
    throw Refusal{"'interface' is not a number from -1 to 255"};
  ids.interfaceNumber = interface.get<int>();
  header.device = ids;
  return header;
}

RecordedEntry ParseEntry(const json& line) {
  if (!line.is_object()) throw Refusal{"the line is not a JSON object"};
  RecordedEntry entry;
  // The full 64-bit range is allowed here; ReadRecording checks the order between lines.
  entry.micros = UnsignedField(line, "t", UINT64_MAX);
  // "dir" decides that the line is a report; "event" is then not looked at.
  if (line.contains("dir")) {
    const std::string dir = StringField(line, "dir");
    if (dir == "out") {
      entry.kind = RecordedKind::kSent;
    } else if (dir == "in") {
      entry.kind = RecordedKind::kReceived;
    } else {
      throw Refusal{"'dir' is \"" + dir + "\", not \"out\" or \"in\""};
    }
    entry.bytes = HexToBytes(StringField(line, "report"));
    // A sent report must be whole, while a received one may be short but not empty.
    if (entry.kind == RecordedKind::kSent && entry.bytes.size() != kReportSize)
      throw Refusal{"a sent report has " + std::to_string(entry.bytes.size()) + " bytes, not 17"};
    if (entry.bytes.empty() || entry.bytes.size() > kReportSize) {
      throw Refusal{"a received report has " + std::to_string(entry.bytes.size()) +
                    " bytes, not 1 to 17"};
    }
    return entry;
  }
  const std::string event = StringField(line, "event");
  for (const KindName& known : kEvents) {
    if (event != known.name) continue;
    entry.kind = known.kind;
    // Only an open event has to carry a path.
    if (entry.kind == RecordedKind::kOpen) entry.path = StringField(line, "path");
    return entry;
  }
  throw Refusal{"unknown event \"" + event + "\""};
}

}  // namespace

// The reverse of HexToBytes: byte 0x1F gives '1' from its high four bits, then 'f' from its low
// four.
std::string BytesToHex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t byte : bytes) {
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 0x0F]);
  }
  return text;
}

// Written with their keys in a fixed, readable order: time first, then what happened.
using ordered_json = nlohmann::ordered_json;

std::string RecordingHeaderLine(const RecordingHeader& header) {
  ordered_json line = {{"format", kRecordingFormatName},
                       {"formatVersion", kRecordingFormatVersion},
                       {"program", header.program},
                       {"programVersion", header.programVersion},
                       {"device", nullptr}};
  // The null above already holds the member's place, so filling it in keeps "device" last.
  if (header.device) {
    const RecordedDevice& device = *header.device;
    line["device"] = {{"path", device.path},           {"vendorId", device.vendorId},
                      {"productId", device.productId}, {"release", device.releaseNumber},
                      {"usagePage", device.usagePage}, {"interface", device.interfaceNumber}};
  }
  // An indent of -1 keeps the JSON on one line, as the format needs. Text that is not valid UTF-8,
  // such as an odd device path, gets replacement characters instead of making dump throw.
  return line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::string RecordedEntryLine(const RecordedEntry& entry) {
  // Reports are most of a recording: written by hand, in the same form as the library would,
  // to keep the writer's cost per report small.
  if (entry.kind == RecordedKind::kSent || entry.kind == RecordedKind::kReceived) {
    // Time 5 with received bytes 01 FF gives {"t":5,"dir":"in","report":"01ff"}. Nothing here
    // needs escaping: the values are digits, hexadecimal text and fixed words.
    std::string line = "{\"t\":" + std::to_string(entry.micros) + ",\"dir\":\"";
    line += entry.kind == RecordedKind::kSent ? "out" : "in";
    line += "\",\"report\":\"" + BytesToHex(entry.bytes) + "\"}";
    return line;
  }
  ordered_json line = {{"t", entry.micros}};
  for (const KindName& known : kEvents)
    if (known.kind == entry.kind) line["event"] = known.name;
  if (entry.kind == RecordedKind::kOpen) line["path"] = entry.path;
  return line.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

std::variant<Recording, RecordingError> ReadRecording(std::istream& in) {
  Recording recording;
  std::string text;
  std::size_t number = 0;
  std::uint64_t lastMicros = 0;
  std::uint64_t total = 0;
  // Room for one byte past the longest line, to tell a line that is too long.
  std::vector<char> buffer(kRecordingLineLimit + 2);
  try {
    for (;;) {
      // Stores at most 65,537 characters, one less than the buffer's size, and sets the fail bit
      // when the line goes on beyond that.
      in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
      const auto taken = static_cast<std::size_t>(in.gcount());
      // Nothing taken means the input ended after the previous line's break. An empty line still
      // takes its break, so it goes on and is refused as invalid JSON.
      if (taken == 0 && in.fail()) break;
      ++number;
      total += taken;
      if (total > kRecordingSizeLimit) {
        throw Refusal{"the recording is larger than " + std::to_string(kRecordingSizeLimit) +
                      " bytes; a keyboard session is far smaller"};
      }
      // Without its break the line either ends the file or did not fit the buffer.
      const bool ended = !in.fail() && !in.eof();
      // gcount includes the line break although the buffer does not: "{}" with its break gives
      // taken 3 and length 2, without it 2 and 2.
      const std::size_t length = ended ? taken - 1 : taken;
      if (length > kRecordingLineLimit || (in.fail() && !in.eof())) {
        throw Refusal{"the line is longer than " + std::to_string(kRecordingLineLimit) +
                      " bytes; no line of a recording is"};
      }
      text.assign(buffer.data(), length);
      // Accepts lines that end in CR LF.
      if (!text.empty() && text.back() == '\r') text.pop_back();
      json line;
      try {
        line = json::parse(text);
      } catch (const json::parse_error&) {
        if (number == 1) throw Refusal{"not a Quellmark recording (the first line is not JSON)"};
        // The writer ends every line; a last one without its break that does not parse was cut
        // off by a crash or a full disk.
        throw Refusal{in.eof() ? "the line is cut short (the recording ends inside it)"
                               : "the line is not valid JSON"};
      }
      if (number == 1) {
        recording.header = ParseHeader(line);
        continue;
      }
      RecordedEntry entry = ParseEntry(line);
      // Equal times are allowed, as two entries can fall within the same microsecond.
      if (entry.micros < lastMicros) throw Refusal{"its time is earlier than the line before"};
      lastMicros = entry.micros;
      recording.entries.push_back(std::move(entry));
      // The last line had no break but parsed, so it counts as complete.
      if (in.eof()) break;
    }
    if (number == 0) throw Refusal{"the recording is empty (no header line)"};
  } catch (const Refusal& refusal) {
    return RecordingError{std::max<std::size_t>(number, 1), refusal.reason};
  }
  return recording;
}

}  // namespace quellmark
