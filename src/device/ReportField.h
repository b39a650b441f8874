// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

#include "device/DeviceReport.h"
#include "util/LittleEndian.h"

namespace quellmark {

// A named field of a report: where it starts and how many bytes it takes. Each kind of report
// declares its fields once, as a table of these, next to the functions that build and read it;
// nothing else indexes report bytes by number.
struct ReportField {
  std::size_t offset = 0;
  std::size_t size = 1;

  constexpr std::size_t end() const { return offset + size; }
};

// Byte 0 of every report, in both directions.
inline constexpr ReportField kReportIdField{0, 1};

constexpr std::uint8_t ByteOf(const DeviceReport& report, ReportField field) {
  return report[field.offset];
}
constexpr void SetByte(DeviceReport& report, ReportField field, std::uint8_t value) {
  report[field.offset] = value;
}

constexpr std::uint8_t ReportIdOf(const DeviceReport& report) {
  return ByteOf(report, kReportIdField);
}

// A four-byte field, little-endian as everything the keyboard speaks.
constexpr std::uint32_t Uint32Of(const DeviceReport& report, ReportField field) {
  assert(field.size == 4 && field.end() <= kReportSize);
  return GetLittleEndian32(std::span<const std::uint8_t, 4>(report.data() + field.offset, 4));
}
constexpr void SetUint32(DeviceReport& report, ReportField field, std::uint32_t value) {
  assert(field.size == 4 && field.end() <= kReportSize);
  PutLittleEndian32(std::span<std::uint8_t, 4>(report.data() + field.offset, 4), value);
}

constexpr std::span<const std::uint8_t> BytesOf(const DeviceReport& report, ReportField field) {
  return std::span<const std::uint8_t>(report.data() + field.offset, field.size);
}
// Copies as much of |bytes| as the field holds; the rest of the field is left as it was.
constexpr void SetBytes(DeviceReport& report, ReportField field,
                        std::span<const std::uint8_t> bytes) {
  std::copy_n(bytes.begin(), std::min(bytes.size(), field.size),
              report.begin() + static_cast<std::ptrdiff_t>(field.offset));
}

// True when |a| and |b| agree in every byte of |field|.
constexpr bool SameField(const DeviceReport& a, const DeviceReport& b, ReportField field) {
  return std::ranges::equal(BytesOf(a, field), BytesOf(b, field));
}

// The bytes from the end of |first| up to the start of |next|: what lies between two fields.
constexpr ReportField Between(ReportField first, ReportField next) {
  return {first.end(), next.offset - first.end()};
}

}  // namespace quellmark
