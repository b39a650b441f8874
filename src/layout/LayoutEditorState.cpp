// The process-wide tables of the layout editor live here, next to their one reset.
#include "layout/LayoutEditorState.h"

#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/UsbName.h"

namespace quellmark {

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

}  // namespace quellmark
