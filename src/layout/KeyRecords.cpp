#include "layout/KeyRecords.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "layout/KeyGeometry.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "util/LittleEndian.h"

namespace quellmark {
namespace {

KeyRecord& RecordOfSlot(KeySlot slot) {
  if (!IsValidSlot(slot))
    throw std::out_of_range("key slot " + std::to_string(slot) + " is not 0-111");
  return g_keyRecords[static_cast<std::size_t>(g_slotRecord[static_cast<std::size_t>(slot)])];
}

}  // namespace

void BuildLayoutConfigImage() {
  g_layoutConfigImage.fill(0);
  g_slotRecord = kSlotRecordOrder;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const KeyRectangle rectangle = BuiltRectangleOfSlot(slot);
    RecordOfSlot(slot) = KeyRecord{rectangle.field, CodeOfUsage(LayoutCatalogue::BaseUsage(slot)),
                                   rectangle.left,  rectangle.top,
                                   rectangle.right, rectangle.bottom};
  }
  g_selectedLayout = LayoutCatalogue::DefaultLayout();

  PutLittleEndian32(std::span(g_layoutConfigImage).subspan<kMagicOffset, 4>(), kLayoutConfigMagic);
  g_layoutConfigImage[kVendorRecordCountOffset] = static_cast<std::uint8_t>(VendorRecordCount());
  g_layoutConfigImage[kOtherRecordCountOffset] =
      static_cast<std::uint8_t>(kSlotCount - VendorRecordCount());
  StoreKeyRecords();
}

void RefreshKeyRecords(int layout) {
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    RecordOfSlot(slot).code = CodeOfUsage(LayoutCatalogue::Usage(layout, slot));
  }
  const bool ansi = LayoutCatalogue::IsAnsiLayout(layout);
  const std::uint16_t shiftRight = ansi ? kAnsiShiftRightEdge : kIsoShiftRightEdge;
  RecordOfSlot(kLeftShiftSlot).right = shiftRight;
  RecordOfSlot(kSlotLeftOfZ).left = shiftRight;
  RecordOfSlot(kSlotLeftOfZ).right = kLeftOfZRightEdge;
  g_selectedLayout = layout;
}

void StoreKeyRecords() {
  for (std::size_t record = 0; record < g_keyRecords.size(); ++record) {
    const KeyRecordBytes bytes = EncodeKeyRecord(g_keyRecords[record]);
    std::copy(bytes.begin(), bytes.end(),
              g_layoutConfigImage.begin() +
                  static_cast<std::ptrdiff_t>(kKeyRecordsOffset + record * kKeyRecordSize));
  }
}

std::uint8_t CodeOfSlot(KeySlot slot) {
  return RecordOfSlot(slot).code;
}

std::optional<KeySlot> KeyOfCode(std::uint8_t code) {
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction && CodeOfSlot(slot) == code) {
      return slot;
    }
  }
  return std::nullopt;
}

std::optional<KeySlot> RemappedKeyOfCode(std::uint8_t code) {
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    if (CodeOfSlot(slot) == code) return slot;
  }
  return std::nullopt;
}

}  // namespace quellmark
