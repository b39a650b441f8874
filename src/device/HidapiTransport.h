// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/HidTransport.h"

namespace quellmark {

// Real keyboards: hidapi lists the interfaces with their attributes (hidraw backend on Linux);
// the keyboard's hidraw node is then opened as a HidrawConnection.
class HidapiTransport final : public HidTransport {
 public:
  HidapiTransport();

  // In the system's order, except that the keyboard's interfaces on a vendor-defined usage
  // page come before its others (its typing interface, say).
  std::vector<HidInterfaceInfo> Enumerate() override;
  Result<std::unique_ptr<HidConnection>> Open(const std::string& path) override;
};

}  // namespace quellmark
