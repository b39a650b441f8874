// SPDX-License-Identifier: GPL-3.0-or-later
#include "layout/KeyAssignments.h"

namespace quellmark {

// Resets every per-key table in place, unused code positions too, so no earlier code remains
// behind a later, shorter list.
void ClearKeyAssignments(KeyAssignments& assignments) {
  for (AssignedCodeList& codes : assignments.assignedCodes)
    codes.fill(0);
  assignments.assignedCount.fill(0);
  assignments.combinationFlag.fill(0);
  for (std::u16string& text : assignments.assignmentText)
    text.clear();
}

}  // namespace quellmark
