// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "layout/KeyRecord.h"
#include "layout/KeySlot.h"

namespace quellmark {

// Slots 0-77 lie on the main key field, 78-111 on the right-hand one.
constexpr std::uint8_t KeyFieldOfSlot(KeySlot slot) {
  return slot <= 77 ? kMainKeyField : kRightHandKeyField;
}

// A key's rectangle on its key field, in the keyboard's own units.
struct KeyRectangle {
  std::uint8_t field = 0;
  std::uint16_t left = 0;
  std::uint16_t top = 0;
  std::uint16_t right = 0;
  std::uint16_t bottom = 0;

  friend bool operator==(const KeyRectangle&, const KeyRectangle&) = default;
};

// One row of keys: its slots left to right and the n + 1 edges between and around them. All
// keys of a row share top and bottom; each key starts where the one before it ends.
struct GeometryRow {
  static constexpr std::size_t kMaxKeys = 16;

  std::uint8_t field = 0;
  std::uint16_t top = 0;
  std::uint16_t bottom = 0;
  std::size_t keyCount = 0;
  std::array<KeySlot, kMaxKeys> keySlots{};
  std::array<std::uint16_t, kMaxKeys + 1> edges{};
};

constexpr GeometryRow MakeGeometryRow(std::uint8_t field, std::initializer_list<KeySlot> keySlots,
                                      std::uint16_t top, std::uint16_t bottom,
                                      std::initializer_list<std::uint16_t> edges) {
  // Throwing here stops the compilation of a table row with a wrong number of edges.
  if (keySlots.size() > GeometryRow::kMaxKeys || edges.size() != keySlots.size() + 1) {
    throw "a row of n keys needs n + 1 edges";
  }
  GeometryRow row;
  row.field = field;
  row.top = top;
  row.bottom = bottom;
  row.keyCount = keySlots.size();
  std::size_t i = 0;
  for (KeySlot slot : keySlots)
    row.keySlots[i++] = slot;
  i = 0;
  for (std::uint16_t edge : edges)
    row.edges[i++] = edge;
  return row;
}

// Row 5 of the main field is the form with a key left of Z (slot 55); ANSI layouts move its
// edges when the records are refreshed (see KeyRecords.h).
// clang-format off
inline constexpr std::array<GeometryRow, 12> kGeometryRows = {
    //              field, slots left to right,                                     top, bottom, left/right edges
    MakeGeometryRow(1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 75, 76, 77},   0, 422,
                    {82, 465, 848, 1231, 1614, 1997, 2380, 2763, 3146, 3529, 3912, 4295, 4678, 5061, 5444, 5827, 6218}),
    MakeGeometryRow(1, {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}, 422, 929,
                    {82, 506, 930, 1354, 1778, 2202, 2626, 3050, 3474, 3898, 4322, 4746, 5170, 5594, 6218}),
    MakeGeometryRow(1, {27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}, 929, 1390,
                    {82, 701, 1125, 1549, 1973, 2397, 2821, 3245, 3669, 4093, 4517, 4941, 5365, 5789, 6218}),
    MakeGeometryRow(1, {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53},     1390, 1851,
                    {82, 810, 1234, 1658, 2082, 2506, 2930, 3354, 3778, 4202, 4626, 5050, 5474, 6218}),
    MakeGeometryRow(1, {54, 55, 56, 57, 58, 59, 60, 61, 62, 63, 64, 65, 66},     1851, 2312,
                    {82, 582, 1006, 1430, 1854, 2278, 2702, 3126, 3550, 3974, 4398, 4822, 5246, 6218}),
    MakeGeometryRow(1, {67, 68, 69, 70, 71, 72, 73, 74},                         2312, 2847,
                    {82, 603, 1124, 1645, 4152, 4673, 5194, 5715, 6218}),
    MakeGeometryRow(2, {78, 79, 80, 81},                                         0, 422,
                    {0, 498, 1007, 1516, 2583}),
    MakeGeometryRow(2, {82, 83, 84, 85, 86, 87},                                 422, 929,
                    {0, 413, 837, 1261, 1685, 2109, 2583}),
    MakeGeometryRow(2, {88, 89, 90, 91, 92, 93},                                 929, 1390,
                    {0, 413, 837, 1261, 1685, 2109, 2583}),
    MakeGeometryRow(2, {94, 95, 96, 97, 98, 99},                                 1390, 1851,
                    {0, 413, 837, 1261, 1685, 2109, 2583}),
    MakeGeometryRow(2, {100, 101, 102, 103, 104, 105},                           1851, 2312,
                    {0, 413, 837, 1261, 1685, 2109, 2583}),
    MakeGeometryRow(2, {106, 107, 108, 109, 110},                                2312, 2847,
                    {0, 413, 837, 1261, 2109, 2583}),
};
// clang-format on

// The marker lies in no row.
inline constexpr KeyRectangle kMarkerRectangle{2, 0, 0, 1, 1};

// Left Shift and the key left of Z: where ANSI layouts, which lack that key, move their edges.
inline constexpr KeySlot kLeftShiftSlot = 54;
inline constexpr KeySlot kSlotLeftOfZ = 55;
inline constexpr std::uint8_t kLeftShiftCode = 0xE1;
inline constexpr std::uint8_t kLeftOfZCode = 0x64;
inline constexpr std::uint16_t kIsoShiftRightEdge = 582;
inline constexpr std::uint16_t kAnsiShiftRightEdge = 1005;
inline constexpr std::uint16_t kLeftOfZRightEdge = 1006;

// The rectangle of a slot as built, with the key left of Z in place.
KeyRectangle BuiltRectangleOfSlot(KeySlot slot);

}  // namespace quellmark
