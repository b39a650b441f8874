// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "layout/KeySlot.h"

namespace quellmark {

// Position and width of a key button in the Model grid of the layout dialog, in dialog units.
// Every key button is 21 units high.
struct ModelGridBox {
  // Left edge of the button. Slot 0 starts at 18 and is 23 wide, so it ends at 41, and slot 1
  // starts at 42, one unit further on.
  int x = 0;
  // Top edge, the same for all keys of one row: 18, 45, 72, 99, 126 and 154 for rows 1 to 6.
  // Moving a row means changing this value in both the main block and the right-hand block.
  int y = 0;
  // Varies by key, from 23 for a letter to 155 for slot 70. That slot runs from 117 to 272, just
  // short of its neighbour at 275, so a wider button needs the keys to its right moved too.
  int width = 0;
};
// Rows 1 to 5 are 27 units apart, which leaves 6 free below a button (18 + 21 = 39, next row at
// 45). A height above 27 would make neighbouring rows overlap.
inline constexpr int kKeyButtonHeight = 21;

// Real rows count from 1, so 0 cannot be mistaken for one. A loop over rows 1 to 6 therefore
// passes over the marker.
inline constexpr int kNoRow = 0;       // slot 111 lies in no row of the picture
// The printed numbers run from 1 to 111, each used once, so 0 is free for this. A search by
// printed number must turn 0 away first, or it would find the marker.
inline constexpr int kNotPrinted = 0;  // slot 111 carries no printed number

// An aggregate filled by position in the table below, so the order of the fields is part of the
// table's format. The two neighbouring ints, row and printedNumber, could be swapped here without
// a compile error, and the rows would then be read wrongly.
struct SlotRow {
  // Repeats the row's own index in kSlotTable, so that the table can be read by eye and
  // SlotTableIsConsistent can prove that kSlotTable[n] describes slot n.
  KeySlot slot;
  // Tells apart keys with the same legend: both Shift keys read "Shift", but slot 54 has 0xE1 and
  // slot 66 has 0xE5.
  std::uint8_t usage;  // HID Keyboard/Keypad usage, or a vendor-function code
  // Derived data: it has to equal KindOfUsage(usage), which is checked at compile time below.
  // Change it together with the usage.
  SlotKind kind;
  // Views a string literal, so it stays valid for the whole run. It is empty for slots 55, 70, 73
  // and 75 to 77, and it repeats for some keys, so it cannot serve as a key's identity.
  std::u16string_view usaLegend;  // "\n" breaks the line, "&&" shows one ampersand
  // Follows the picture and not the slot order: slots 75 to 77 come after the space bar's row in
  // the table but lie in row 1, right of F12.
  int row;                        // 1 = the row with Esc ... 6 = the row with the space bar
  // Not a fixed offset from the slot. Slots 0 to 12 print slot + 1, slots 13 to 74 print slot + 4
  // (13 gives 17), slots 75 to 77 print 14 to 16, and from slot 78 to 110 it is slot + 1 again.
  int printedNumber;              // number printed beside the key in both grids
  // Boxes can overlap: the marker starts at 547, 161, within slot 110's box, which spans 542 to
  // 566 across and 154 to 175 down.
  ModelGridBox model;
};

// One row per slot. Legends of the other layouts are differences from this column.
inline constexpr SlotKind kOrdinary = SlotKind::kOrdinary;
// In the table these are the seven slots with usages 0xE0 to 0xE6.
inline constexpr SlotKind kModifier = SlotKind::kModifier;
// In the table these are the eight slots with codes 0xB1 to 0xB8: slot 72 and slots 75 to 81.
inline constexpr SlotKind kVendorFunction = SlotKind::kVendorFunction;
// Slot 111 alone, with usage 0xFF.
inline constexpr SlotKind kMarker = SlotKind::kMarker;

// clang-format off
inline constexpr std::array<SlotRow, kSlotCount> kSlotTable = {{
    // slot, usage, kind, USA legend, row, printed number, Model grid {x, y, width}
    {0, 0x29, kOrdinary, u"Esc", 1, 1, {18, 18, 23}},
    {1, 0x3A, kOrdinary, u"F1", 1, 2, {42, 18, 23}},
    {2, 0x3B, kOrdinary, u"F2", 1, 3, {66, 18, 23}},
    {3, 0x3C, kOrdinary, u"F3", 1, 4, {90, 18, 23}},
    {4, 0x3D, kOrdinary, u"F4", 1, 5, {114, 18, 23}},
    {5, 0x3E, kOrdinary, u"F5", 1, 6, {138, 18, 23}},
    {6, 0x3F, kOrdinary, u"F6", 1, 7, {162, 18, 23}},
    {7, 0x40, kOrdinary, u"F7", 1, 8, {186, 18, 23}},
    {8, 0x41, kOrdinary, u"F8", 1, 9, {210, 18, 23}},
    {9, 0x42, kOrdinary, u"F9", 1, 10, {234, 18, 23}},
    {10, 0x43, kOrdinary, u"F10", 1, 11, {258, 18, 23}},
    {11, 0x44, kOrdinary, u"F11", 1, 12, {282, 18, 23}},
    {12, 0x45, kOrdinary, u"F12", 1, 13, {306, 18, 23}},
    {13, 0x35, kOrdinary, u"~\n`", 2, 17, {18, 45, 23}},
    {14, 0x1E, kOrdinary, u"!\n1", 2, 18, {44, 45, 23}},
    {15, 0x1F, kOrdinary, u"@\n2", 2, 19, {70, 45, 23}},
    {16, 0x20, kOrdinary, u"#\n3", 2, 20, {96, 45, 23}},
    {17, 0x21, kOrdinary, u"$\n4", 2, 21, {122, 45, 23}},
    {18, 0x22, kOrdinary, u"%\n5", 2, 22, {148, 45, 23}},
    {19, 0x23, kOrdinary, u"^\n6", 2, 23, {174, 45, 23}},
    {20, 0x24, kOrdinary, u"&&\n7", 2, 24, {200, 45, 23}},
    {21, 0x25, kOrdinary, u"*\n8", 2, 25, {226, 45, 23}},
    {22, 0x26, kOrdinary, u"(\n9", 2, 26, {252, 45, 23}},
    {23, 0x27, kOrdinary, u")\n0", 2, 27, {278, 45, 23}},
    {24, 0x2D, kOrdinary, u"_\n-", 2, 28, {304, 45, 23}},
    {25, 0x2E, kOrdinary, u"+\n=", 2, 29, {330, 45, 23}},
    {26, 0x2A, kOrdinary, u"Backspace", 2, 30, {356, 45, 47}},
    {27, 0x2B, kOrdinary, u"Tab", 3, 31, {18, 72, 33}},
    {28, 0x14, kOrdinary, u"Q", 3, 32, {55, 72, 23}},
    {29, 0x1A, kOrdinary, u"W", 3, 33, {82, 72, 23}},
    {30, 0x08, kOrdinary, u"E", 3, 34, {109, 72, 23}},
    {31, 0x15, kOrdinary, u"R", 3, 35, {136, 72, 23}},
    {32, 0x17, kOrdinary, u"T", 3, 36, {163, 72, 23}},
    {33, 0x1C, kOrdinary, u"Y", 3, 37, {190, 72, 23}},
    {34, 0x18, kOrdinary, u"U", 3, 38, {217, 72, 23}},
    {35, 0x0C, kOrdinary, u"I", 3, 39, {244, 72, 23}},
    {36, 0x12, kOrdinary, u"O", 3, 40, {271, 72, 23}},
    {37, 0x13, kOrdinary, u"P", 3, 41, {298, 72, 23}},
    {38, 0x2F, kOrdinary, u"{\n[", 3, 42, {325, 72, 23}},
    {39, 0x30, kOrdinary, u"}\n]", 3, 43, {352, 72, 23}},
    {40, 0x31, kOrdinary, u"|\n\\", 3, 44, {379, 72, 24}},
    {41, 0x39, kOrdinary, u"Caps", 4, 45, {18, 99, 42}},
    {42, 0x04, kOrdinary, u"A", 4, 46, {63, 99, 23}},
    {43, 0x16, kOrdinary, u"S", 4, 47, {90, 99, 23}},
    {44, 0x07, kOrdinary, u"D", 4, 48, {117, 99, 23}},
    {45, 0x09, kOrdinary, u"F", 4, 49, {144, 99, 23}},
    {46, 0x0A, kOrdinary, u"G", 4, 50, {171, 99, 23}},
    {47, 0x0B, kOrdinary, u"H", 4, 51, {198, 99, 23}},
    {48, 0x0D, kOrdinary, u"J", 4, 52, {225, 99, 23}},
    {49, 0x0E, kOrdinary, u"K", 4, 53, {252, 99, 23}},
    {50, 0x0F, kOrdinary, u"L", 4, 54, {279, 99, 23}},
    {51, 0x33, kOrdinary, u":\n;", 4, 55, {306, 99, 23}},
    {52, 0x34, kOrdinary, u"\"\n'", 4, 56, {333, 99, 23}},
    {53, 0x28, kOrdinary, u"Enter", 4, 57, {360, 99, 43}},
    {54, 0xE1, kModifier, u"Shift", 5, 58, {18, 126, 27}},
    {55, 0x64, kOrdinary, u"", 5, 59, {49, 126, 23}},
    {56, 0x1D, kOrdinary, u"Z", 5, 60, {76, 126, 23}},
    {57, 0x1B, kOrdinary, u"X", 5, 61, {103, 126, 23}},
    {58, 0x06, kOrdinary, u"C", 5, 62, {130, 126, 23}},
    {59, 0x19, kOrdinary, u"V", 5, 63, {157, 126, 23}},
    {60, 0x05, kOrdinary, u"B", 5, 64, {184, 126, 23}},
    {61, 0x11, kOrdinary, u"N", 5, 65, {211, 126, 23}},
    {62, 0x10, kOrdinary, u"M", 5, 66, {238, 126, 23}},
    {63, 0x36, kOrdinary, u"<\n,", 5, 67, {265, 126, 23}},
    {64, 0x37, kOrdinary, u">\n.", 5, 68, {292, 126, 23}},
    {65, 0x38, kOrdinary, u"?\n/", 5, 69, {319, 126, 23}},
    {66, 0xE5, kModifier, u"Shift", 5, 70, {346, 126, 57}},
    {67, 0xE0, kModifier, u"Ctrl", 6, 71, {18, 154, 30}},
    {68, 0xE3, kModifier, u"Win", 6, 72, {51, 154, 30}},
    {69, 0xE2, kModifier, u"Alt", 6, 73, {84, 154, 30}},
    {70, 0x2C, kOrdinary, u"", 6, 74, {117, 154, 155}},
    {71, 0xE6, kModifier, u"Alt", 6, 75, {275, 154, 30}},
    {72, 0xB8, kVendorFunction, u"Fn", 6, 76, {308, 154, 30}},
    {73, 0x65, kOrdinary, u"", 6, 77, {341, 154, 30}},
    {74, 0xE4, kModifier, u"Ctrl", 6, 78, {374, 154, 30}},
    {75, 0xB3, kVendorFunction, u"", 1, 14, {330, 18, 23}},
    {76, 0xB2, kVendorFunction, u"", 1, 15, {354, 18, 23}},
    {77, 0xB1, kVendorFunction, u"", 1, 16, {379, 18, 23}},
    {78, 0xB5, kVendorFunction, u"USB", 1, 79, {412, 18, 31}},
    {79, 0xB6, kVendorFunction, u"2.4G", 1, 80, {446, 18, 31}},
    {80, 0xB7, kVendorFunction, u"BT", 1, 81, {479, 18, 31}},
    {81, 0xB4, kVendorFunction, u"Touch Pad", 1, 82, {513, 18, 53}},
    {82, 0x46, kOrdinary, u"Prt Sc\nSys Rq", 2, 83, {412, 45, 24}},
    {83, 0x53, kOrdinary, u"Num\nLock", 2, 84, {438, 45, 24}},
    {84, 0x54, kOrdinary, u"/", 2, 85, {464, 45, 24}},
    {85, 0x55, kOrdinary, u"*", 2, 86, {490, 45, 24}},
    {86, 0x56, kOrdinary, u"-", 2, 87, {516, 45, 24}},
    {87, 0x57, kOrdinary, u"+", 2, 88, {542, 45, 24}},
    {88, 0x49, kOrdinary, u"Insert", 3, 89, {412, 72, 24}},
    {89, 0x4A, kOrdinary, u"Home", 3, 90, {438, 72, 24}},
    {90, 0x48, kOrdinary, u"Pause\nBreak", 3, 91, {464, 72, 24}},
    {91, 0x5F, kOrdinary, u"7", 3, 92, {490, 72, 24}},
    {92, 0x60, kOrdinary, u"8", 3, 93, {516, 72, 24}},
    {93, 0x61, kOrdinary, u"9", 3, 94, {542, 72, 24}},
    {94, 0x4C, kOrdinary, u"Delete", 4, 95, {412, 99, 24}},
    {95, 0x4D, kOrdinary, u"End", 4, 96, {438, 99, 24}},
    {96, 0x47, kOrdinary, u"Scroll\nLock", 4, 97, {464, 99, 24}},
    {97, 0x5C, kOrdinary, u"4", 4, 98, {490, 99, 24}},
    {98, 0x5D, kOrdinary, u"5", 4, 99, {516, 99, 24}},
    {99, 0x5E, kOrdinary, u"6", 4, 100, {542, 99, 24}},
    {100, 0x4B, kOrdinary, u"Page\nUp", 5, 101, {412, 126, 24}},
    {101, 0x52, kOrdinary, u"↑", 5, 102, {438, 126, 24}},
    {102, 0x4E, kOrdinary, u"Page\nDown", 5, 103, {464, 126, 24}},
    {103, 0x59, kOrdinary, u"1", 5, 104, {490, 126, 24}},
    {104, 0x5A, kOrdinary, u"2", 5, 105, {516, 126, 24}},
    {105, 0x5B, kOrdinary, u"3", 5, 106, {542, 126, 24}},
    {106, 0x50, kOrdinary, u"←", 6, 107, {411, 154, 24}},
    {107, 0x51, kOrdinary, u"↓", 6, 108, {437, 154, 24}},
    {108, 0x4F, kOrdinary, u"→", 6, 109, {463, 154, 24}},
    {109, 0x62, kOrdinary, u"0", 6, 110, {490, 154, 49}},
    {110, 0x63, kOrdinary, u".", 6, 111, {542, 154, 24}},
    {111, 0xFF, kMarker, u"△", kNoRow, kNotPrinted, {547, 161, 24}},
}};
// clang-format on

constexpr bool SlotTableIsConsistent() {
  // Evaluated by the compiler through the static_assert below, so it costs nothing at run time and
  // must stay usable in a constant expression.
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const SlotRow& row = kSlotTable[static_cast<std::size_t>(slot)];
    // Slot 54, for example, passes because its index is 54 and KindOfUsage(0xE1) gives kModifier.
    // A row left off the end would be zero-filled, and its slot 0 would not match its index.
    if (row.slot != slot || row.kind != KindOfUsage(row.usage)) return false;
  }
  // Legends, picture rows, printed numbers and boxes play no part in this result, so a slip in
  // those columns still compiles.
  return true;
}
// Lets other code index kSlotTable directly by slot instead of searching it.
static_assert(SlotTableIsConsistent(), "rows must be in slot order and kinds must match usages");

}  // namespace quellmark
