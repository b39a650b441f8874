// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/HidapiTransport.h"

#include <hidapi.h>

#include "device/HidrawConnection.h"
#include "device/KeyboardInterfaceOrder.h"

namespace quellmark {
HidapiTransport::HidapiTransport() {
  // Safe to call more than once; enumeration calls it anyway.
  (void)hid_init();
}

std::vector<HidInterfaceInfo> HidapiTransport::Enumerate() {
  std::vector<HidInterfaceInfo> interfaces;
  hid_device_info* list = hid_enumerate(0, 0);
  for (const hid_device_info* info = list; info != nullptr; info = info->next) {
    interfaces.push_back({info->path ? info->path : "", info->vendor_id, info->product_id,
                          info->release_number, info->usage_page, info->interface_number});
  }
  hid_free_enumeration(list);
  return PreferVendorDefinedKeyboardInterfaces(std::move(interfaces));
}

Result<std::unique_ptr<HidConnection>> HidapiTransport::Open(const std::string& path) {
  // hidapi's paths on Linux are hidraw nodes. Its blocking read can only be ended by polling
  // with a timeout, which wakes an idle program several times a second and delays every close;
  // the node itself can be waited on together with an eventfd instead.
  Result<std::unique_ptr<HidrawConnection>> connection = HidrawConnection::Open(path);
  if (!connection) return Failed{connection.error()};
  return std::move(*connection);
}

}  // namespace quellmark
