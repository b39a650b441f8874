#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "layout/KeyRecord.h"
#include "layout/KeySlot.h"
#include "layout/RecordOrder.h"

namespace quellmark {

// The working key records in record order, and the record index of each slot.
extern std::array<KeyRecord, kSlotCount> g_keyRecords;
extern SlotRecordTable g_slotRecord;
// The layout the records were last refreshed for; legends of display texts come from it.
extern int g_selectedLayout;

// Clears the image and builds the header and the records from the catalogue's base usages, with
// the key left of Z in place (the records of the default layout).
void BuildLayoutConfigImage();
// Sets the records' codes and the left Shift edges for a layout (0-12).
void RefreshKeyRecords(int layout);
// Copies the working records into the image; the header and the data area stay.
void StoreKeyRecords();

// The code a slot sends: the code byte of its record.
std::uint8_t CodeOfSlot(KeySlot slot);
// The first slot in slot order, vendor functions left out, whose code is |code|.
std::optional<KeySlot> KeyOfCode(std::uint8_t code);
// The first slot in slot order, vendor functions included, whose code is |code|: how a remap
// header names its key.
std::optional<KeySlot> RemappedKeyOfCode(std::uint8_t code);

}  // namespace quellmark
