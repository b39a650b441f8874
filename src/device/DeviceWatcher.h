// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "util/Result.h"

namespace quellmark {

// Reports HID interfaces that appear and disappear, with their paths as the transport names
// them, so the window can compare them with the link's device path. Callbacks run on the
// watcher's own thread.
class DeviceWatcher {
 public:
  struct Callbacks {
    std::function<void(const std::string& path)> arrived;
    std::function<void(const std::string& path)> removed;
  };

  virtual ~DeviceWatcher() = default;

  // Starts reporting; the reason when it cannot watch.
  virtual Status Start(Callbacks callbacks) = 0;
  // Stops reporting; no callback runs after it returns.
  virtual void Stop() = 0;
};

}  // namespace quellmark
