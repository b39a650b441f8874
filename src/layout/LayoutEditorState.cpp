// The process-wide tables of the layout editor live here, next to their one reset.
#include "layout/LayoutEditorState.h"

#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/UsbName.h"

namespace quellmark {

// These are the globals behind the layout editor: image, working records, selected layout and key
// assignments, with the USB name defined elsewhere. Reset puts start values back in place, while
// the scoped guard copies the tables when constructed and restores them when destroyed. Guards
// therefore nest only if they end in reverse order. A new table belongs in the reset, the Tables
// struct and the destructor.
LayoutConfigImage g_layoutConfigImage{};
std::array<KeyRecord, kSlotCount> g_keyRecords{};
SlotRecordTable g_slotRecord = kSlotRecordOrder;
int g_selectedLayout = LayoutCatalogue::DefaultLayout();
std::array<AssignedCodeList, kSlotCount> g_assignedCodes{};
std::array<std::uint8_t, kSlotCount> g_assignedCount{};
std::array<int, kSlotCount> g_combinationFlag{};
std::array<std::u16string, kSlotCount> g_assignmentText{};

void ResetLayoutEditorState() {
  g_layoutConfigImage.fill(0);
  g_keyRecords.fill(KeyRecord{});
  g_slotRecord = kSlotRecordOrder;
  g_selectedLayout = LayoutCatalogue::DefaultLayout();
  ClearKeyAssignments();
  g_usbName.fill(0);
}

// The member initialisers take the copy, so creating a Tables object is itself the snapshot.
struct ScopedLayoutEditorState::Tables {
  LayoutConfigImage image = g_layoutConfigImage;
  std::array<KeyRecord, kSlotCount> keyRecords = g_keyRecords;
  SlotRecordTable slotRecord = g_slotRecord;
  int selectedLayout = g_selectedLayout;
  std::array<AssignedCodeList, kSlotCount> assignedCodes = g_assignedCodes;
  std::array<std::uint8_t, kSlotCount> assignedCount = g_assignedCount;
  std::array<int, kSlotCount> combinationFlag = g_combinationFlag;
  std::array<std::u16string, kSlotCount> assignmentText = g_assignmentText;
  UsbName usbName = g_usbName;
};

// Defined here because the unique_ptr needs Tables complete.
ScopedLayoutEditorState::ScopedLayoutEditorState() : m_saved(std::make_unique<Tables>()) {}

ScopedLayoutEditorState::~ScopedLayoutEditorState() {
  g_layoutConfigImage = m_saved->image;
  g_keyRecords = m_saved->keyRecords;
  g_slotRecord = m_saved->slotRecord;
  g_selectedLayout = m_saved->selectedLayout;
  g_assignedCodes = m_saved->assignedCodes;
  g_assignedCount = m_saved->assignedCount;
  g_combinationFlag = m_saved->combinationFlag;
  // Moving is enough, as the snapshot dies with this object.
  g_assignmentText = std::move(m_saved->assignmentText);
  g_usbName = m_saved->usbName;
}

}  // namespace quellmark
