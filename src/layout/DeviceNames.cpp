// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/DeviceNames.h"

#include <algorithm>
#include <span>

#include "layout/AnsiCodePage.h"

namespace quellmark {

// Converts names between UTF-16 text and the 16-byte fields of the keyboard. Both setters encode
// through EncodeDeviceName in the user's code page and return its result, so a caller learns what
// was cut or substituted. GetBluetoothName decodes the field again and ignores the stored length.
EncodedDeviceName EncodeDeviceName(std::u16string_view text, int codePage) {
  EncodedDeviceName name;
  const std::u16string_view kept = text.substr(0, kDeviceNameSize);
  const AnsiText ansi = EncodeAnsi(kept, codePage, kDeviceNameSize);
  if (!ansi.converted) {
    name.cut = !text.empty();
    return name;
  }
  std::copy(ansi.bytes.begin(), ansi.bytes.end(), name.bytes.begin());
  name.length = static_cast<std::uint8_t>(ansi.unitsEncoded);
  // Compared with the whole text, not with the units kept: 20 ASCII letters encode 16, and 16 < 20
  // sets the flag.
  name.cut = ansi.unitsEncoded < text.size();
  name.substituted = ansi.substituted;
  return name;
}

EncodedDeviceName SetBluetoothName(LayoutConfigImage& image, std::u16string_view text) {
  const EncodedDeviceName name = EncodeDeviceName(text, UserAnsiCodePage());
  image[kBluetoothNameLengthOffset] = name.length;
  // Copying all 16 bytes lets the zero padding wipe the tail of a longer earlier name.
  std::copy(name.bytes.begin(), name.bytes.end(),
            image.begin() + static_cast<std::ptrdiff_t>(kBluetoothNameOffset));
  return name;
}

std::u16string GetBluetoothName(const LayoutConfigImage& image) {
  const auto field = std::span<const std::uint8_t>(&image[kBluetoothNameOffset], kDeviceNameSize);
  // A name that fills all 16 bytes has no zero; end is then the field's end.
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return DecodeAnsi(field.first(static_cast<std::size_t>(end - field.begin())), UserAnsiCodePage());
}

EncodedDeviceName SetUsbName(UsbName& usbName, std::u16string_view text) {
  const EncodedDeviceName name = EncodeDeviceName(text, UserAnsiCodePage());
  std::copy(name.bytes.begin(), name.bytes.end(), usbName.begin());
  return name;
}

}  // namespace quellmark
