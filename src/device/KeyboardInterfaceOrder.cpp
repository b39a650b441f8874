// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/KeyboardInterfaceOrder.h"

#include <algorithm>
#include <utility>

namespace quellmark {
bool IsVendorDefinedUsagePage(std::uint16_t usagePage) {
  return usagePage >= 0xFF00;
}

// Takes the keyboard's entries out, reorders them and puts them back into the same slots. With the
// keyboard at 1, 3 and 4 on pages 0x0001, 0xFF00 and 0x000C, slot 1 gets 0xFF00, slot 3 gets
// 0x0001 and slot 4 keeps 0x000C.
std::vector<HidInterfaceInfo> PreferVendorDefinedKeyboardInterfaces(
    std::vector<HidInterfaceInfo> interfaces) {
  std::vector<std::size_t> places;
  std::vector<HidInterfaceInfo> keyboard;
  for (std::size_t i = 0; i < interfaces.size(); ++i) {
    if (!IsKeyboard(interfaces[i])) continue;
    places.push_back(i);
    keyboard.push_back(interfaces[i]);
  }
  // The iterator form: clang's fuzzer build cannot instantiate libstdc++'s ranges form here.
  std::stable_partition(keyboard.begin(), keyboard.end(), [](const HidInterfaceInfo& info) {
    return IsVendorDefinedUsagePage(info.usagePage);
  });
  // Both vectors grew together, so they have equal length.
  for (std::size_t k = 0; k < places.size(); ++k)
    interfaces[places[k]] = std::move(keyboard[k]);
  return interfaces;
}

}  // namespace quellmark
