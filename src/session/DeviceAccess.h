// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "device/DeviceWatcher.h"
#include "device/HidTransport.h"

namespace quellmark {

// Where the main window finds keyboards: the transport its link lists and opens them with, and
// the watcher that reports them coming and going. Both outlive the window.
struct DeviceAccess {
  HidTransport& transport;
  DeviceWatcher& watcher;
};

}  // namespace quellmark
