// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/VirtualKeyboardDemo.h"

#include <QRandomGenerator>
#include <chrono>

namespace quellmark {

VirtualKeyboardDemo::VirtualKeyboardDemo(VirtualKeyboard& keyboard, QObject* parent)
    : QObject(parent), keyboard_(keyboard) {
  connect(&typing_, &QTimer::timeout, this, [this] {
    // The upper bound is exclusive, so each tick adds 1 to 5 clicks, never 0 or 6.
    keyboard_.AddClicks(QRandomGenerator::global()->bounded(1, 6));
    emit clicksCounted();
  });
  // The timer repeats; the first tick comes a second after construction, once an event loop runs.
  typing_.start(std::chrono::seconds(1));
}

}  // namespace quellmark
