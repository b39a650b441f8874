#pragma once

#include "layout/KeySlot.h"

namespace quellmark {

// Gives |key| one more code: the code of |source|, with its entry in the display text. False,
// and nothing changed, when the key already has 32 codes.
bool AppendKeyToAssignment(KeySlot key, KeySlot source);

// Clears all assignments, then gives every key that is not a vendor function (the marker
// included) exactly its own code.
void ReloadKeyAssignments();

}  // namespace quellmark
