// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/KeyRecord.h"

#include "util/LittleEndian.h"

namespace quellmark {
// Converts one key record to and from its stored bytes: panel, code, then the four edges as 16-bit
// little-endian values at offsets 2, 4, 6 and 8. The two functions mirror each other, so an offset
// changed in one must change in the other.
KeyRecordBytes EncodeKeyRecord(const KeyRecord& record) {
  KeyRecordBytes bytes{};
  bytes[0] = record.panel;
  bytes[1] = record.code;
  PutLittleEndian16(std::span(bytes).subspan<2, 2>(), record.left);
  PutLittleEndian16(std::span(bytes).subspan<4, 2>(), record.top);
  PutLittleEndian16(std::span(bytes).subspan<6, 2>(), record.right);
  PutLittleEndian16(std::span(bytes).subspan<8, 2>(), record.bottom);
  return bytes;
}

KeyRecord DecodeKeyRecord(std::span<const std::uint8_t, kKeyRecordSize> bytes) {
  KeyRecord record;
  record.panel = bytes[0];
  record.code = bytes[1];
  record.left = GetLittleEndian16(bytes.subspan<2, 2>());
  record.top = GetLittleEndian16(bytes.subspan<4, 2>());
  record.right = GetLittleEndian16(bytes.subspan<6, 2>());
  record.bottom = GetLittleEndian16(bytes.subspan<8, 2>());
  return record;
}

}  // namespace quellmark
