// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "device/HidTransport.h"

namespace quellmark::testing {

// The keyboard of |inner| listed under |nodePath|, a file the test made: a transfer then locks a
// file as it locks a real keyboard's device node, while |inner| serves the exchanges.
class NodeNamedTransport final : public HidTransport {
 public:
  NodeNamedTransport(HidTransport& inner, std::string nodePath)
      : inner_(inner), nodePath_(std::move(nodePath)) {}

  std::vector<HidInterfaceInfo> Enumerate() override {
    std::vector<HidInterfaceInfo> interfaces = inner_.Enumerate();
    for (HidInterfaceInfo& info : interfaces) {
      if (IsKeyboard(info)) info.path = nodePath_;
    }
    return interfaces;
  }

  Result<std::unique_ptr<HidConnection>> Open(const std::string& path) override {
    if (path != nodePath_) return inner_.Open(path);
    for (const HidInterfaceInfo& info : inner_.Enumerate()) {
      if (IsKeyboard(info)) return inner_.Open(info.path);
    }
    return Failed{"no keyboard behind " + nodePath_};
  }

 private:
  HidTransport& inner_;
  const std::string nodePath_;
};

}  // namespace quellmark::testing
