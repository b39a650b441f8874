// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "update/Processor.h"
#include "update/VersionRecord.h"

namespace quellmark {

// The number and model texts of both processors as the update dialog keeps them; all empty
// until a readout with known versions has filled them.
struct KeyboardVersionTexts {
  std::string bluetoothNumber;
  std::string bluetoothModel;
  std::string mainboardNumber;
  std::string mainboardModel;

  static KeyboardVersionTexts From(const VersionRecord& record);

  const std::string& Number(Processor processor) const {
    return processor == Processor::kBluetooth ? bluetoothNumber : mainboardNumber;
  }
  const std::string& Model(Processor processor) const {
    return processor == Processor::kBluetooth ? bluetoothModel : mainboardModel;
  }

  friend bool operator==(const KeyboardVersionTexts&, const KeyboardVersionTexts&) = default;
};

}  // namespace quellmark
