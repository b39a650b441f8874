// Feeds arbitrary layout configuration images to UnpackAssignments. Byte 4096 of the input, when
// there is one, chooses the layout. Checks that what is loaded agrees with itself and survives a
// pack and a second unpack unchanged.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "ReleaseAssignmentTexts.h"
#include "layout/AssignmentPacking.h"
#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutEditorState.h"
#include "layout/LegendText.h"

namespace {

using namespace quellmark;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// What depends on the layout alone, made once per layout: the editor's records and image as the
// dialog builds them, and each code's display entry, worked out with the public KeyOfCode and
// FormatAssignmentEntry independently of the unpacker's own lookup.
class LayoutSetup {
 public:
  explicit LayoutSetup(int layout) : layout_(layout) {
    ResetLayoutEditorState();
    BuildLayoutConfigImage();
    RefreshKeyRecords(layout);
    StoreKeyRecords();
    records_ = g_keyRecords;
    image_ = g_layoutConfigImage;
    for (std::size_t code = 0; code < entryOfCode_.size(); ++code) {
      if (const std::optional<KeySlot> key = KeyOfCode(static_cast<std::uint8_t>(code))) {
        entryOfCode_[code] = FormatAssignmentEntry(*key);
      }
    }
  }

  // The editor as the dialog leaves it for this layout, without building it again.
  void Restore() const {
    ClearKeyAssignments();
    g_keyRecords = records_;
    g_slotRecord = kSlotRecordOrder;
    g_selectedLayout = layout_;
    g_layoutConfigImage = image_;
  }

  // Each key's count, codes and display text agree.
  void CheckAgreement() const {
    for (std::size_t key = 0; key < kSlotCount; ++key) {
      const std::size_t count = g_assignedCount[key];
      Require(count <= kMaxCodesPerKey);
      Require(g_combinationFlag[key] == 0 || g_combinationFlag[key] == 1);
      const std::u16string_view text = g_assignmentText[key];
      std::size_t position = 0;
      for (std::size_t i = 0; i < kMaxCodesPerKey; ++i) {
        const std::uint8_t code = g_assignedCodes[key][i];
        if (i >= count) {
          Require(code == 0);
          continue;
        }
        const std::u16string& entry = entryOfCode_[code];
        Require(text.substr(position, entry.size()) == entry);
        position += entry.size();
      }
      Require(position == text.size());
    }
  }

 private:
  int layout_;
  std::array<KeyRecord, kSlotCount> records_{};
  LayoutConfigImage image_{};
  std::array<std::u16string, 256> entryOfCode_;
};

const LayoutSetup& SetupFor(int layout) {
  static std::array<std::unique_ptr<const LayoutSetup>, kLayoutCount> setups;
  auto& setup = setups[static_cast<std::size_t>(layout)];
  if (!setup) setup = std::make_unique<const LayoutSetup>(layout);
  return *setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const int layout = size > kLayoutConfigImageSize ? data[kLayoutConfigImageSize] % kLayoutCount
                                                   : LayoutCatalogue::DefaultLayout();
  const LayoutSetup& setup = SetupFor(layout);
  setup.Restore();
  // Like a file read over the built image: a short input replaces only its own bytes.
  std::copy_n(data, std::min(size, kLayoutConfigImageSize), g_layoutConfigImage.begin());

  const UnpackReport report = UnpackAssignments();
  Require(report.headersRead <= kMaxRemappedKeys);
  Require(report.keysLoaded <= report.headersRead);
  setup.CheckAgreement();

  // What was loaded from the data area fits back into it.
  const auto codes = g_assignedCodes;
  const auto counts = g_assignedCount;
  const auto flags = g_combinationFlag;
  const PackResult packed = PackAssignments();
  Require(static_cast<bool>(packed));

  ClearKeyAssignments();
  const UnpackReport again = UnpackAssignments();
  Require(again.Clean());
  for (std::size_t key = 0; key < kSlotCount; ++key) {
    Require(g_assignedCount[key] == counts[key]);
    Require(g_assignedCodes[key] == codes[key]);
    // A key without codes is not packed, so only keys with codes keep their flag.
    if (counts[key] != 0) Require(g_combinationFlag[key] == flags[key]);
  }
  setup.CheckAgreement();
  ReleaseAssignmentTexts();
  return 0;
}
