// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

#include "device/CommandCodes.h"

namespace quellmark {

// The keyboard's two processors, each with its own firmware.
enum class Processor { kBluetooth, kMainboard };

// The image header command that sends firmware to |processor|: 0x12 or 0x13.
constexpr Command HeaderCommandFor(Processor processor) {
  return processor == Processor::kBluetooth ? Command::kBluetoothFirmware
                                            : Command::kMainboardFirmware;
}

// "Bluetooth" or "Mainboard", as the messages and the command line name them.
constexpr std::string_view ProcessorName(Processor processor) {
  return processor == Processor::kBluetooth ? "Bluetooth" : "Mainboard";
}

}  // namespace quellmark
