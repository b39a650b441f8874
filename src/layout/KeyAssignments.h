// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "layout/KeySlot.h"
#include "layout/LayoutConfigImage.h"

namespace quellmark {

using AssignedCodeList = std::array<std::uint8_t, kMaxCodesPerKey>;

// What each key of the Custom grid has been given, by slot. A key with a count of 0 is not
// remapped.
struct KeyAssignments {
  std::array<AssignedCodeList, kSlotCount> assignedCodes{};  // in the order added; 0 after
  std::array<std::uint8_t, kSlotCount> assignedCount{};      // 0-32
  std::array<int, kSlotCount> combinationFlag{};             // 0 or 1
  // One entry "[short legend]," per code that names a key; see FormatAssignmentEntry.
  std::array<std::u16string, kSlotCount> assignmentText{};
};

// Count, codes, text and combination flag of all 112 keys back to nothing.
void ClearKeyAssignments(KeyAssignments& assignments);

}  // namespace quellmark
