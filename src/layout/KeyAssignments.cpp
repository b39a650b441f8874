#include "layout/KeyAssignments.h"

namespace quellmark {

void ClearKeyAssignments() {
  for (AssignedCodeList& codes : g_assignedCodes)
    codes.fill(0);
  g_assignedCount.fill(0);
  g_combinationFlag.fill(0);
  for (std::u16string& text : g_assignmentText)
    text.clear();
}

}  // namespace quellmark
