// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "device/HidTransport.h"

namespace quellmark::cli {

// A USB vendor, product or release number as list prints it: four lower-case hex digits.
std::string UsbId(std::uint16_t value);

// |path| as --device names it, with symbolic links resolved (a udev rule may give the keyboard a
// name of its own under /dev), so that it compares with the paths the system lists. A path that
// does not resolve (no such file, a transport's own name) stays as it is.
std::string ResolveDevicePath(const std::string& path);

// |listed| without the keyboard interfaces at paths other than |chosen|, so that a search that
// takes the first keyboard takes the chosen one or none. Other devices stay: they are never
// opened.
std::vector<HidInterfaceInfo> OnlyChosenKeyboard(std::vector<HidInterfaceInfo> listed,
                                                 const std::string& chosen);

// Why no keyboard was found at |chosen| (what --device names), given what the system lists: a
// device there that is not the keyboard, with its ids, or nothing there at all.
std::string DescribeChosenKeyboardMissing(const std::vector<HidInterfaceInfo>& listed,
                                          const std::string& chosen);

}  // namespace quellmark::cli
