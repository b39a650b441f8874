// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary layout configuration images to UnpackAssignments. Byte 4096 of the input, when
// there is one, chooses the layout. Checks that what is loaded agrees with itself and survives a
// pack and a second unpack unchanged.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "layout/AssignmentPacking.h"
#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutDocument.h"
#include "layout/LegendText.h"

namespace {

using namespace quellmark;

void Require(bool condition) {
  if (!condition) __builtin_trap();
}

// What depends on the layout alone, made once per layout: the document as the dialog builds it,
// and each code's display entry, worked out with the public KeyOfCode and FormatAssignmentEntry
// independently of the unpacker's own lookup.
class LayoutSetup {
 public:
  explicit LayoutSetup(int layout) {
    BuildLayoutConfigImage(document_);
    RefreshKeyRecords(document_, layout);
    StoreKeyRecords(document_.records, document_.image);
    for (std::size_t code = 0; code < entryOfCode_.size(); ++code) {
      if (const std::optional<KeySlot> key =
              KeyOfCode(document_.records, static_cast<std::uint8_t>(code))) {
        entryOfCode_[code] = FormatAssignmentEntry(layout, *key);
      }
    }
  }

  // The document as the dialog leaves it for this layout, without building it again.
  const LayoutDocument& Document() const { return document_; }

  // Each key's count, codes and display text agree.
  void CheckAgreement(const KeyAssignments& assignments) const {
    for (std::size_t key = 0; key < kSlotCount; ++key) {
      const std::size_t count = assignments.assignedCount[key];
      Require(count <= kMaxCodesPerKey);
      const int combination = assignments.combinationFlag[key];
      Require(combination == 0 || combination == 1);
      const std::u16string_view text = assignments.assignmentText[key];
      std::size_t position = 0;
      for (std::size_t i = 0; i < kMaxCodesPerKey; ++i) {
        const std::uint8_t code = assignments.assignedCodes[key][i];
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
  LayoutDocument document_;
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
  LayoutDocument document = setup.Document();
  KeyAssignments& assignments = document.assignments;
  // Like a file read over the built image: a short input replaces only its own bytes.
  std::copy_n(data, std::min(size, kLayoutConfigImageSize), document.image.begin());

  const UnpackReport report = UnpackAssignments(document);
  Require(report.headersRead <= kMaxRemappedKeys);
  Require(report.keysLoaded <= report.headersRead);
  setup.CheckAgreement(assignments);

  // What was loaded from the data area fits back into it.
  const auto codes = assignments.assignedCodes;
  const auto counts = assignments.assignedCount;
  const auto flags = assignments.combinationFlag;
  const PackResult packed = PackAssignments(document);
  Require(static_cast<bool>(packed));

  ClearKeyAssignments(assignments);
  const UnpackReport again = UnpackAssignments(document);
  Require(again.Clean());
  for (std::size_t key = 0; key < kSlotCount; ++key) {
    Require(assignments.assignedCount[key] == counts[key]);
    Require(assignments.assignedCodes[key] == codes[key]);
    // A key without codes is not packed, so only keys with codes keep their flag.
    if (counts[key] != 0) Require(assignments.combinationFlag[key] == flags[key]);
  }
  setup.CheckAgreement(assignments);
  return 0;
}
