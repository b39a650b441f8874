// Feeds arbitrary layout configuration images to UnpackAssignments. Byte 4096 of the input, when
// there is one, chooses the layout. Checks that what is loaded agrees with itself and survives a
// pack and a second unpack unchanged.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "layout/AssignmentPacking.h"
#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutEditor.h"
#include "layout/LayoutEditorState.h"
#include "layout/LegendText.h"

namespace {

using namespace quellmark;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// Each key's count, codes and display text agree. The entries are worked out once per run with
// the public KeyOfCode and FormatAssignmentEntry, independently of the unpacker's own lookup.
class AgreementCheck {
 public:
  AgreementCheck() {
    for (std::size_t code = 0; code < entryOfCode_.size(); ++code) {
      if (const std::optional<KeySlot> key = KeyOfCode(static_cast<std::uint8_t>(code))) {
        entryOfCode_[code] = FormatAssignmentEntry(*key);
      }
    }
  }

  void Run() const {
    for (std::size_t key = 0; key < kSlotCount; ++key) {
      const std::size_t count = g_assignedCount[key];
      Require(count <= kMaxCodesPerKey);
      Require(g_combinationFlag[key] == 0 || g_combinationFlag[key] == 1);
      std::u16string text;
      for (std::size_t i = 0; i < kMaxCodesPerKey; ++i) {
        const std::uint8_t code = g_assignedCodes[key][i];
        if (i >= count) {
          Require(code == 0);
        } else {
          text += entryOfCode_[code];
        }
      }
      Require(text == g_assignmentText[key]);
    }
  }

 private:
  std::array<std::u16string, 256> entryOfCode_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetLayoutEditorState();
  const int layout = size > kLayoutConfigImageSize ? data[kLayoutConfigImageSize] % kLayoutCount
                                                   : LayoutCatalogue::DefaultLayout();
  LayoutEditor editor;
  editor.Open(layout);
  // Like a file read over the built image: a short input replaces only its own bytes.
  editor.LoadBytes(std::span(data, std::min(size, kLayoutConfigImageSize)));

  const AgreementCheck agreement;
  const UnpackReport report = editor.Unpack();
  Require(report.headersRead <= kMaxRemappedKeys);
  Require(report.keysLoaded <= report.headersRead);
  agreement.Run();

  // What was loaded from the data area fits back into it.
  const auto codes = g_assignedCodes;
  const auto counts = g_assignedCount;
  const auto flags = g_combinationFlag;
  const PackResult packed = editor.Pack();
  Require(static_cast<bool>(packed));

  // A layout change clears the assignments and leaves the packed data area as it is.
  editor.ChangeLayout(layout);
  const UnpackReport again = editor.Unpack();
  Require(again.Clean());
  for (std::size_t key = 0; key < kSlotCount; ++key) {
    Require(g_assignedCount[key] == counts[key]);
    Require(g_assignedCodes[key] == codes[key]);
    // A key without codes is not packed, so only keys with codes keep their flag.
    if (counts[key] != 0) Require(g_combinationFlag[key] == flags[key]);
  }
  agreement.Run();
  return 0;
}
