// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include "app/DeviceAccess.h"
#include "virtual/VirtualKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark {

// The built-in virtual keyboard as the program runs it without hardware: plugged in, with a
// few hundred clicks counted and a few more every second, as if someone were typing on it.
class VirtualKeyboardDemo : public QObject {
  Q_OBJECT

 public:
  static constexpr std::int32_t kInitialClicks = 386;

  explicit VirtualKeyboardDemo(QObject* parent = nullptr);

  DeviceAccess access() { return DeviceAccess{transport_, watcher_}; }
  VirtualKeyboard& keyboard() { return keyboard_; }

 signals:
  // The virtual keyboard counted a few more clicks.
  void clicksCounted();

 private:
  VirtualKeyboard keyboard_;
  VirtualTransport transport_{keyboard_};
  VirtualDeviceWatcher watcher_{keyboard_};
  QTimer typing_;
};

}  // namespace quellmark
