// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/KeyboardVersionTexts.h"

namespace quellmark {

// The braces fill the fields by position, so these values must keep the order in which the struct
// declares them.
KeyboardVersionTexts KeyboardVersionTexts::From(const VersionRecord& record) {
  return {record.NumberText(Processor::kBluetooth), record.ModelText(Processor::kBluetooth),
          record.NumberText(Processor::kMainboard), record.ModelText(Processor::kMainboard)};
}

}  // namespace quellmark
