#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "layout/KeySlot.h"
#include "layout/LayoutConfigImage.h"

namespace quellmark {

// What each key of the Custom grid has been given, by slot. A key with a count of 0 is not
// remapped.
using AssignedCodeList = std::array<std::uint8_t, kMaxCodesPerKey>;
extern std::array<AssignedCodeList, kSlotCount> g_assignedCodes;  // in the order added; 0 after
extern std::array<std::uint8_t, kSlotCount> g_assignedCount;      // 0-32
extern std::array<int, kSlotCount> g_combinationFlag;             // 0 or 1
// One entry "[short legend]," per code that names a key; see FormatAssignmentEntry.
extern std::array<std::u16string, kSlotCount> g_assignmentText;

// Count, codes, text and combination flag of all 112 keys back to nothing.
void ClearKeyAssignments();

}  // namespace quellmark
