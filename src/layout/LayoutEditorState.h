#pragma once

#include <memory>

namespace quellmark {

// Puts every process-wide table of the layout editor back to its state at program start: the
// image, the working records, the selected layout, the key assignments and the USB name.
// Tests call it between cases.
void ResetLayoutEditorState();

// A copy of every process-wide table of the layout editor, put back when it goes out of scope:
// for reading a file through the editor's steps without touching what the operator edits.
class ScopedLayoutEditorState {
 public:
  ScopedLayoutEditorState();
  ~ScopedLayoutEditorState();
  ScopedLayoutEditorState(const ScopedLayoutEditorState&) = delete;
  ScopedLayoutEditorState& operator=(const ScopedLayoutEditorState&) = delete;

 private:
  struct Tables;
  std::unique_ptr<Tables> m_saved;
};

}  // namespace quellmark
