#pragma once

#include <string>

#include "layout/KeyAssignments.h"

namespace quellmark {

// Frees the display texts the editor keeps between inputs. libFuzzer takes an input that
// allocates more than it frees for a possible leak and runs it again under the leak checker,
// which costs far more than the input itself.
inline void ReleaseAssignmentTexts() {
  for (std::u16string& text : g_assignmentText)
    std::u16string().swap(text);
}

}  // namespace quellmark
