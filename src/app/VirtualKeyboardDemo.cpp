// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VirtualKeyboardDemo.h"

#include <QRandomGenerator>
#include <chrono>

namespace quellmark {
namespace {

// Firmware versions the demo keyboard reports: Bluetooth 0100000023 (model 014702), mainboard
// 0200000045 (model 025001), bytes X0..X7 of each processor in turn.
constexpr VirtualKeyboard::VersionRecord kDemoVersions{
    0x23, 0x02, 0x47, 0x01, 0x00, 0x00, 0x00, 0x01, 0x45, 0x01, 0x50, 0x02, 0x00, 0x00, 0x00, 0x02};

}  // namespace

VirtualKeyboardDemo::VirtualKeyboardDemo(QObject* parent) : QObject(parent) {
  keyboard_.SetClickCount(kInitialClicks);
  keyboard_.SetVersionRecord(kDemoVersions);
  connect(&typing_, &QTimer::timeout, this, [this] {
    keyboard_.AddClicks(QRandomGenerator::global()->bounded(1, 6));
    emit clicksCounted();
  });
  typing_.start(std::chrono::seconds(1));
}

}  // namespace quellmark
