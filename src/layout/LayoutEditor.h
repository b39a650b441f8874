// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "layout/AssignmentPacking.h"
#include "layout/DeviceNames.h"
#include "layout/KeySlot.h"
#include "layout/LayoutConfigFile.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutDocument.h"

namespace quellmark {

// What a click on a Model key did.
enum class ModelClick {
  kAppended,        // a code was appended to the selected Custom key
  kMaximumLength,   // the selected key already has 32 codes: nothing changed
  kEditingViewOff,  // "Lock Fn" is clear: only the Model selection moved
  kNotSelectable,   // a vendor-function key or the marker: their buttons cannot be clicked
};

struct ModelClickResult {
  ModelClick outcome = ModelClick::kAppended;
  KeySlot appended = -1;           // the key whose code was appended: the clicked one or the marker
  bool releasedModifiers = false;  // a second click on a held modifier released them all

  bool operator==(const ModelClickResult&) const = default;
};

// The editing steps over one layout document (the image, the working records, the key
// assignments, the USB name): the layout dialog, quellmarkctl, the tests, the fuzzer and the
// benchmarks all drive a document through it, in the same order. It also keeps what the dialog
// shows around the document: the two selections, the editing view, the held modifiers and the
// Custom button texts. Each editor owns its document; opening builds it afresh.
class LayoutEditor {
 public:
  // Builds the image and the records from the catalogue, then changes to |layout| (0-12). The
  // editing view starts closed and no modifier is held.
  void Open(int layout);

  // Clears every assignment, selects key 0 in both grids, refreshes and stores the records for
  // |layout|. The Custom grid goes blank but for the vendor-function legends.
  void ChangeLayout(int layout);
  int Layout() const { return layout_; }

  // A file's bytes over the image: up to 4096 bytes from offset 0, a shorter file replacing only
  // its own bytes. The caller reads and checks the file first (ReadLayoutConfigBytes,
  // ReadLayoutFile).
  void LoadBytes(std::span<const std::uint8_t> bytes);

  // "Use last config" after the file has been read: change to |layout|, which puts the records
  // over those read, then unpack the assignments and show on each Custom key the legend of its
  // last code that names a key.
  UnpackReport RestoreAssignments(int layout);

  // Fills the assignments from the image's remap headers under the current records, without a
  // layout change first (quellmarkctl's "layout show" describes a file as it is).
  UnpackReport Unpack();

  // Packs the assignments into the image. On a refusal nothing changed and nothing may be sent.
  [[nodiscard]] PackResult Pack();
  // Writes the image to |path| through a temporary file that is renamed into place.
  [[nodiscard]] LayoutConfigWriteResult Save(const std::string& path) const;

  EncodedDeviceName SetBluetoothName(std::u16string_view name);
  std::u16string BluetoothName() const;
  EncodedDeviceName SetUsbName(std::u16string_view name);

  // --- Editing ---
  // "Lock Fn": whether Model clicks assign codes.
  void SetEditingView(bool on) { editingView_ = on; }
  bool EditingView() const { return editingView_; }

  ModelClickResult ClickModel(KeySlot slot);
  // Appends the code of |source| to |key| as a click would, without the two-click protocol of the
  // modifiers: a script names the marker (111) itself. False, and nothing changed, when |key|
  // already has 32 codes.
  bool Assign(KeySlot key, KeySlot source);
  // Selects |slot| for editing and releases the held modifiers; false for a key that has no
  // selectable Custom button.
  bool ClickCustom(KeySlot slot);
  void SetCombination(bool on);
  // Removes every code of the selected key; its combination flag stays.
  void Clear();
  // A layout change to the layout already selected.
  void ClearAll();
  // Every key but the vendor functions gets exactly its own code; both grids show every legend.
  void Reload();
  // Removes the selected key's last code; false when it had none.
  bool Back();

  // --- What the dialog shows ---
  KeySlot CustomSelection() const { return m_customSel; }
  KeySlot ModelSelection() const { return m_modelSel; }
  bool Combination(KeySlot key) const;
  bool Held(KeySlot slot) const;
  std::u16string_view Text(KeySlot key) const;
  std::u16string_view CustomButtonText(KeySlot key) const;
  std::span<const std::uint8_t> Codes(KeySlot key) const;
  const LayoutConfigImage& Image() const { return document_.image; }
  // The document edited; an upload sends its image and USB name.
  const LayoutDocument& Document() const { return document_; }

  // Keys whose Custom button can be selected: not a vendor function and not the marker.
  static bool IsSelectableKey(KeySlot slot);
  // Model buttons that can be clicked: not a vendor function and not the marker.
  static bool IsClickableModelKey(KeySlot slot) { return IsSelectableKey(slot); }

 private:
  void ReleaseModifiers();

  LayoutDocument document_;
  int layout_ = 0;
  KeySlot m_customSel = 0;
  KeySlot m_modelSel = 0;
  bool editingView_ = false;
  std::array<bool, kSlotCount> held_{};
  std::array<std::u16string, kSlotCount> customText_{};
};

}  // namespace quellmark
