#pragma once

namespace quellmark {

// Puts every process-wide table of the layout editor back to its state at program start: the
// image, the working records, the selected layout, the key assignments and the USB name.
// Tests call it between cases.
void ResetLayoutEditorState();

}  // namespace quellmark
