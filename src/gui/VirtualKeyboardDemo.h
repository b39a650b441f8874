// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QTimer>

#include <cstdint>

#include "virtual/VirtualKeyboard.h"

namespace quellmark {

// The built-in virtual keyboard as the window shows it without hardware: a few hundred clicks
// counted at the start and a few more every second, as if someone were typing on it.
class VirtualKeyboardDemo : public QObject {
  Q_OBJECT

 public:
  static constexpr std::int32_t kInitialClicks = 386;

  explicit VirtualKeyboardDemo(VirtualKeyboard& keyboard, QObject* parent = nullptr);

 signals:
  // The virtual keyboard counted a few more clicks.
  void clicksCounted();

 private:
  VirtualKeyboard& keyboard_;
  QTimer typing_;
};

}  // namespace quellmark
