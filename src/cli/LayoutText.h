// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "layout/DeviceNames.h"
#include "layout/UsbName.h"

namespace quellmark::cli {

class Cli;

// Text conversions and lookups the layout subcommands share.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// A legend on one line: line breaks as \n, backslashes as \\.
std::string EscapeLegend(std::u16string_view legend);

// A number written in decimal digits only (no sign, no blanks), up to 9 digits.
std::optional<int> ParseNumber(std::string_view text);

// Why the 16 bytes of a device name cannot hold |name| as |encoded| holds it: too many
// characters, or too many bytes in this locale's code page; empty when they can.
std::string DeviceNameSizeProblem(std::u16string_view name, const EncodedDeviceName& encoded);

// The keyboard's USB name for |utf8| as the layout dialog stores it (empty: none is sent).
struct CheckedUsbName {
  UsbName bytes{};
  std::string problem;  // why it cannot be sent as it was given; empty when it can
};
CheckedUsbName CheckUsbName(std::string_view utf8);

// The index of the layout named |name|; otherwise says so, lists the names and returns nothing.
std::optional<int> FindLayoutOrExplain(const std::string& name, Cli& cli);

}  // namespace quellmark::cli
