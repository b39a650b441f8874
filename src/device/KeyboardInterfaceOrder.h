// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include "device/HidTransport.h"

namespace quellmark {

// True for the HID usage pages that USB HID leaves to vendors (0xFF00..0xFFFF);
// the keyboard's command interface is on one of them.
bool IsVendorDefinedUsagePage(std::uint16_t usagePage);

// |interfaces| in enumeration order, except that when the keyboard shows several interfaces,
// those on a vendor-defined usage page take the places of the keyboard's first interfaces: a
// search that stops at the first match then opens the command interface, not its typing
// interface. Everything else keeps its order and place.
std::vector<HidInterfaceInfo> PreferVendorDefinedKeyboardInterfaces(
    std::vector<HidInterfaceInfo> interfaces);

}  // namespace quellmark
