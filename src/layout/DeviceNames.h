// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "layout/LayoutConfigImage.h"
#include "layout/UsbName.h"

namespace quellmark {

// A name as the keyboard stores it: at most 16 UTF-16 code units of text, converted to the ANSI
// code page and cut to whole characters within 16 bytes, zero-padded.
struct EncodedDeviceName {
  std::array<std::uint8_t, kDeviceNameSize> bytes{};
  std::uint8_t length = 0;   // UTF-16 code units of the text the bytes hold
  bool cut = false;          // the text was longer than what the bytes hold
  bool substituted = false;  // a character the code page lacks became '?'
};

EncodedDeviceName EncodeDeviceName(std::u16string_view text, int codePage);

// The Bluetooth name field of |image| (length at 16, bytes at 17-32), in the user's code page.
EncodedDeviceName SetBluetoothName(LayoutConfigImage& image, std::u16string_view text);
// The bytes at 17 up to the first zero byte, at most 16, back in UTF-16.
std::u16string GetBluetoothName(const LayoutConfigImage& image);

// Fills |usbName|; an empty text leaves it all zero, which means no name is sent.
EncodedDeviceName SetUsbName(UsbName& usbName, std::u16string_view text);

}  // namespace quellmark
