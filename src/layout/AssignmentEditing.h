// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "layout/KeySlot.h"

namespace quellmark {

struct LayoutDocument;

// Gives |key| one more code: the code of |source| under the document's records, with its entry
// in the display text. False, and nothing changed, when the key already has 32 codes.
bool AppendKeyToAssignment(LayoutDocument& document, KeySlot key, KeySlot source);

// Clears all assignments, then gives every key that is not a vendor function (the marker
// included) exactly its own code.
void ReloadKeyAssignments(LayoutDocument& document);

}  // namespace quellmark
