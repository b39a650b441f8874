#include "layout/KeyRecord.h"

namespace quellmark {
namespace {

void PutLittleEndian16(std::uint8_t* out, std::uint16_t value) {
  out[0] = static_cast<std::uint8_t>(value & 0xFF);
  out[1] = static_cast<std::uint8_t>(value >> 8);
}

std::uint16_t GetLittleEndian16(const std::uint8_t* in) {
  return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

}  // namespace

KeyRecordBytes EncodeKeyRecord(const KeyRecord& record) {
  KeyRecordBytes bytes{};
  bytes[0] = record.panel;
  bytes[1] = record.code;
  PutLittleEndian16(&bytes[2], record.left);
  PutLittleEndian16(&bytes[4], record.top);
  PutLittleEndian16(&bytes[6], record.right);
  PutLittleEndian16(&bytes[8], record.bottom);
  return bytes;
}

KeyRecord DecodeKeyRecord(std::span<const std::uint8_t, kKeyRecordSize> bytes) {
  KeyRecord record;
  record.panel = bytes[0];
  record.code = bytes[1];
  record.left = GetLittleEndian16(&bytes[2]);
  record.top = GetLittleEndian16(&bytes[4]);
  record.right = GetLittleEndian16(&bytes[6]);
  record.bottom = GetLittleEndian16(&bytes[8]);
  return record;
}

}  // namespace quellmark
