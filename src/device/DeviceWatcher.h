// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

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

  // Starts reporting; false (with the reason in *error) when it cannot watch.
  [[nodiscard]] virtual bool Start(Callbacks callbacks, std::string* error) = 0;
  // Stops reporting; no callback runs after it returns.
  virtual void Stop() = 0;
};

}  // namespace quellmark
