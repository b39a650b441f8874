// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quellmark {

// The 4096 bytes of layout_config.bin, little-endian:
//   0    4     magic number 0xABCD1234
//   4    1     number of vendor-function records: 8
//   5    1     number of other records: 104
//   6    1     n, the number of remapped keys
//   7    9     reserved, 0
//   16   1     length of the Bluetooth name in UTF-16 code units, 0-16
//   17   16    Bluetooth name in the ANSI code page, zero-padded, no terminator when full
//   33   31    reserved, 0
//   64   1120  112 key records in record order
//   1184 2912  data area: n remap headers (code, combination flag << 7 | count), then the code
//              lists of those keys in the same order, no separators; zero after them
inline constexpr std::size_t kLayoutConfigImageSize = 4096;
using LayoutConfigImage = std::array<std::uint8_t, kLayoutConfigImageSize>;

inline constexpr std::uint32_t kLayoutConfigMagic = 0xABCD1234;
inline constexpr std::size_t kMagicOffset = 0;
inline constexpr std::size_t kVendorRecordCountOffset = 4;
inline constexpr std::size_t kOtherRecordCountOffset = 5;
inline constexpr std::size_t kRemappedKeyCountOffset = 6;
inline constexpr std::size_t kBluetoothNameLengthOffset = 16;
inline constexpr std::size_t kBluetoothNameOffset = 17;
inline constexpr std::size_t kDeviceNameSize = 16;
inline constexpr std::size_t kHeaderSize = 64;
inline constexpr std::size_t kKeyRecordsOffset = 64;
inline constexpr std::size_t kKeyRecordsSize = 1120;
inline constexpr std::size_t kDataAreaOffset = 1184;
inline constexpr std::size_t kDataAreaSize = kLayoutConfigImageSize - kDataAreaOffset;  // 2912
inline constexpr std::size_t kRemapHeaderSize = 2;

inline constexpr int kMaxRemappedKeys = 104;  // one per record that is not a vendor function
inline constexpr int kMaxCodesPerKey = 32;
inline constexpr std::uint8_t kRemapCountMask = 0x3F;
inline constexpr std::uint8_t kCombinationBit = 0x80;

}  // namespace quellmark
