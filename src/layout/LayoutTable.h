// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "layout/KeySlot.h"

namespace quellmark {

// Describes thirteen keyboard layouts as compile-time data. A row joins a name and a picture with
// two spans: legends that differ from the USA ones and usages that differ from the usage table, so
// a layout states only its departures. The constexpr checks at the end walk the rows and stop the
// build when a legend list is out of order. Keep this count equal to the rows: an extra row does
// not compile, but a missing one would leave an empty row at the end.
inline constexpr int kLayoutCount = 13;

// A legend that a layout shows in place of the USA legend of the slot.
struct LegendChange {
  // From 0 to kSlotCount - 1, and rising strictly within one list.
  KeySlot slot;
  // A line feed starts a new line of the legend. In Qt button text a doubled ampersand stands for
  // a single one, so "1\n&&" at slot 14 of France reads as 1 above one ampersand.
  std::u16string_view legend;
};

// A usage that a layout sends in place of a base usage of the usage table.
struct UsageOverride {
  // The key to search by, always the usage from the usage table and not one already replaced. In
  // Germany_V1 the seven pairs form one closed cycle: 0x53 gives 0x47, and looking up 0x47 again
  // would wrongly go on to 0x4D.
  std::uint8_t baseUsage;
  // Within Germany_V1 these values are the same seven as the base usages in another order, so no
  // usage is lost or sent twice among those keys. Changing one pair alone would break that.
  std::uint8_t layoutUsage;
};

// The spans and views own nothing; they point at the constant arrays and literals of this header,
// which last for the whole program, so a row is cheap to copy.
struct LayoutRow {
  std::u16string_view name;
  std::u16string_view pictureFile;  // opened by bare file name from the current directory
  // Empty for USA, which is the column the others are compared with.
  std::span<const LegendChange> changes;
  std::span<const UsageOverride> overrides;
};

// Every slot not listed for a layout carries the USA legend. "\u200E" is the left-to-right mark.
// clang-format off
inline constexpr LegendChange kCzechChanges[] = {
    {13, u"°\n;"}, {14, u"1\n+ ~"}, {15, u"2\ně"}, {16, u"3\nš"}, {17, u"4\nč"}, {18, u"5\nř"},
    {19, u"6\nž"}, {20, u"7\ný"}, {21, u"8\ná"}, {22, u"9\ní"}, {23, u"0\né"}, {24, u"%\n="},
    {25, u"ˇ\n´"}, {30, u"E €"}, {33, u"Z"}, {38, u"/\nú ÷"}, {39, u"(\n) ×"}, {40, u"'\n¨ ¤"},
    {43, u"S đ"}, {44, u"D Đ"}, {45, u"F ["}, {46, u"G ]"}, {49, u"K ł"}, {50, u"L Ł"},
    {51, u"\"\nů $"}, {52, u"!\n§ ß"}, {55, u"|\n\\"}, {56, u"Y"}, {57, u"X #"}, {58, u"C &&"},
    {59, u"V @"}, {60, u"B {"}, {61, u"N }"}, {63, u"?\n, <"}, {64, u":\n. >"}, {65, u"_\n- *"},
};
// Slots 51 and 52 carry Æ and Ø here, while Norway has the two letters the other way round.
inline constexpr LegendChange kDanishChanges[] = {
    {13, u"§\n½"}, {15, u"\"\n2 @"}, {16, u"#\n3 £"}, {17, u"¤\n4 $"}, {19, u"&&\n6"},
    {20, u"/\n7 {"}, {21, u"(\n8 ["}, {22, u")\n9 ]"}, {23, u"=\n0 }"}, {24, u"?\n+"},
    {25, u"`\n´ |"}, {30, u"E €"}, {38, u"Å"}, {39, u"^\n¨ ~"}, {40, u"*\n'"}, {51, u"Æ"},
    {52, u"Ø"}, {55, u">\n< |"}, {62, u"M µ"}, {63, u";\n,"}, {64, u":\n."}, {65, u"_\n-"},
};
// The only list that starts at slot 0, which is why the order check must accept 0 as a first slot.
// The line feed that opens slot 13 leaves its upper line empty.
inline constexpr LegendChange kFranceChanges[] = {
    {0, u"Échap"}, {13, u"\n²"}, {14, u"1\n&&"}, {15, u"2\né ~"}, {16, u"3\n\" #"},
    {17, u"4\n' {"}, {18, u"5\n( ["}, {19, u"6\n- |"}, {20, u"7\nè `"}, {21, u"8\n_ \\"},
    {22, u"9\nç ^"}, {23, u"0\nà @"}, {24, u"°\n) ]"}, {25, u"+\n= }"}, {28, u"A"}, {29, u"Z"},
    {30, u"E\n  €"}, {38, u"¨\n^"}, {39, u"£\n$ ¤"}, {40, u"µ\n*"}, {42, u"Q"}, {51, u"M"},
    {52, u"%\nù"}, {53, u"Entrée"}, {55, u">\n<"}, {56, u"W"}, {62, u"?\n,"}, {63, u".\n;"},
    {64, u"/\n:"}, {65, u"§\n!"}, {71, u"Alt Gr"}, {82, u"Impr\nécran\nSyst"}, {83, u"Verr\nNum"},
    {88, u"Inser"}, {89, u"↖"}, {90, u"Pause\nAttn"}, {94, u"Suppr"}, {95, u"Fin"},
    {96, u"Arrêt\ndéfil"}, {100, u"Pg\npréc"}, {102, u"Pg\nsuiv"},
};
// Differs from Germany_V2 at just the seven slots whose usages are overridden: 83, 84, 88, 89, 90,
// 95 and 96. Edit those legends together with kGermanyV1Overrides, or a key will show one thing
// and send another.
inline constexpr LegendChange kGermanyV1Changes[] = {
    {13, u"°\n^"}, {15, u"\"\n2 ²"}, {16, u"§\n3 ³"}, {19, u"&&\n6"}, {20, u"/\n7 {"},
    {21, u"(\n8 ["}, {22, u")\n9 ]"}, {23, u"=\n0 }"}, {24, u"?\nß \\"}, {25, u"`\n´"},
    {28, u"Q\n  @"}, {30, u"E\n  €"}, {33, u"Z"}, {38, u"Ü"}, {39, u"*\n+ ~"}, {40, u"'\n#"},
    {51, u"Ö"}, {52, u"Ä"}, {55, u">\n< |"}, {56, u"Y"}, {62, u"M\n  µ"}, {63, u";\n,"},
    {64, u":\n."}, {65, u"_\n-"}, {67, u"Strg"}, {71, u"Alt Gr"}, {74, u"Strg"}, {82, u"Druck"},
    {83, u"Rollen"}, {84, u"Num\nLock"}, {88, u"Pause"}, {89, u"Einfg"}, {90, u"/"},
    {94, u"Entf"}, {95, u"Pos1"}, {96, u"Ende"}, {100, u"Bild↑"}, {102, u"Bild↓"},
};
// Slots 83 and 84 are absent, so they keep the USA legends, and the row has no overrides.
inline constexpr LegendChange kGermanyV2Changes[] = {
    {13, u"°\n^"}, {15, u"\"\n2 ²"}, {16, u"§\n3 ³"}, {19, u"&&\n6"}, {20, u"/\n7 {"},
    {21, u"(\n8 ["}, {22, u")\n9 ]"}, {23, u"=\n0 }"}, {24, u"?\nß \\"}, {25, u"`\n´"},
    {28, u"Q\n  @"}, {30, u"E\n  €"}, {33, u"Z"}, {38, u"Ü"}, {39, u"*\n+ ~"}, {40, u"'\n#"},
    {51, u"Ö"}, {52, u"Ä"}, {55, u">\n< |"}, {56, u"Y"}, {62, u"M\n  µ"}, {63, u";\n,"},
    {64, u":\n."}, {65, u"_\n-"}, {67, u"Strg"}, {71, u"Alt Gr"}, {74, u"Strg"}, {82, u"Druck"},
    {88, u"Einfg"}, {89, u"Pos1"}, {90, u"Pause"}, {94, u"Entf"}, {95, u"Ende"}, {96, u"Rollen"},
    {100, u"Bild↑"}, {102, u"Bild↓"},
};
// Slot 22 ends in the invisible left-to-right mark, which counts as a character when legends are
// compared or measured.
inline constexpr LegendChange kHebrewChanges[] = {
    {13, u"~\n;"}, {17, u"$\n4 ₪"}, {22, u")\n9\u200E"}, {23, u"(\n0"}, {24, u"_\n- ־"},
    {28, u"Q\n/"}, {29, u"W\n'"}, {30, u"E\n ק €"}, {31, u"R\nר"}, {32, u"T\nא"}, {33, u"Y\nט"},
    {34, u"U\nװ ו"}, {35, u"I\nן"}, {36, u"O\nם"}, {37, u"P\nפ"}, {42, u"A\nש"}, {43, u"S\nד"},
    {44, u"D\nג"}, {45, u"F\nכ"}, {46, u"G\nע"}, {47, u"H\nײ י"}, {48, u"J\nױ ח"}, {49, u"K\nל"},
    {50, u"L\nך"}, {51, u":\nף"}, {52, u"\"\n,"}, {56, u"Z\nז"}, {57, u"X\nס"}, {58, u"C\nב"},
    {59, u"V\nה"}, {60, u"B\nנ"}, {61, u"N\nמ"}, {62, u"M\nצ"}, {63, u">\nת"}, {64, u"<\nץ"},
    {65, u"?\n."},
};
inline constexpr LegendChange kIcelandChanges[] = {
    {13, u"¨\n°"}, {15, u"\"\n2"}, {18, u"%\n5 €"}, {19, u"&&\n6"}, {20, u"/\n7 {"},
    {21, u"(\n8 ["}, {22, u")\n9 ]"}, {23, u"=\n0 }"}, {24, u"ö \\"}, {25, u"_\n-"}, {28, u"Q @"},
    {30, u"E €"}, {38, u"Ð"}, {39, u"?\n' ~"}, {40, u"*\n+ '"}, {51, u"Æ\næ"}, {52, u"'\n´ ^"},
    {55, u">\n< |"}, {62, u"M µ"}, {63, u";\n,"}, {64, u":\n."}, {65, u"Þ"}, {71, u"Alt Gr"},
};
inline constexpr LegendChange kNorwayChanges[] = {
    {13, u"§\n|"}, {15, u"\"\n2 @"}, {16, u"#\n3 £"}, {17, u"¤\n4 $"}, {19, u"&&\n6"},
    {20, u"/\n7 {"}, {21, u"(\n8 ["}, {22, u")\n9 ]"}, {23, u"=\n0 }"}, {24, u"?\n+"},
    {25, u"`\n\\ ´"}, {30, u"E €"}, {38, u"Å"}, {39, u"^\n¨ ~"}, {40, u"*\n'"}, {51, u"ø"},
    {52, u"Æ"}, {55, u">\n<"}, {63, u";\n,"}, {64, u":\n."}, {65, u"_\n-"}, {71, u"Alt Gr"},
};
inline constexpr LegendChange kSpanishChanges[] = {
    {13, u"ª\nº \\"}, {14, u"!\n1 |"}, {15, u"\"\n2 @"}, {16, u"·\n3 #"}, {17, u"$\n4 ~"},
    {18, u"%\n5 €"}, {19, u"&&\n6 ¬"}, {20, u"/\n7"}, {21, u"(\n8"}, {22, u")\n9"}, {23, u"=\n0"},
    {24, u"?\n'"}, {25, u"¿\n¡"}, {30, u"E €"}, {38, u"^\n` ["}, {39, u"*\n+ ]"}, {40, u"Ç\n}"},
    {41, u"Bloq Mayús"}, {51, u"Ñ"}, {52, u"¨\n´ {"}, {55, u">\n<"}, {63, u";\n,"}, {64, u":\n."},
    {65, u"_\n-"},
};
// Slot 13 has the same two signs as Danish, but with ½ on the upper line.
inline constexpr LegendChange kSwedishChanges[] = {
    {13, u"½\n§"}, {15, u"\"\n2 @"}, {16, u"#\n3 £"}, {17, u"¤\n4 $"}, {19, u"&&\n6"},
    {20, u"/\n7 {"}, {21, u"(\n8 ["}, {22, u")\n9 ]"}, {23, u"=\n0 }"}, {24, u"?\n+ \\"},
    {25, u"`\n´"}, {30, u"E €"}, {38, u"Å"}, {39, u"^\n¨ ~"}, {40, u"*\n'"}, {51, u"Ö"},
    {52, u"Ä"}, {55, u">\n< |"}, {63, u";\n,"}, {64, u":\n."}, {65, u"_\n-"},
};
// Covers the same slots as the UK list and adds 68 and 69.
inline constexpr LegendChange kUKQuellmarkChanges[] = {
    {13, u"¬ ± §\n` ¦"}, {15, u"\" @\n2 €"}, {16, u"£\n3 #"}, {17, u"$\n4 € €"},
    {40, u"~ | \\\n#"}, {52, u"@ \"\n'"}, {55, u"|\n\\"}, {68, u"cmd\nWin"}, {69, u"option\nAlt"},
    {71, u"Alt Gr"},
};
inline constexpr LegendChange kUKChanges[] = {
    {13, u"¬\n` ¦"}, {15, u"\"\n2"}, {16, u"£\n3"}, {17, u"$\n4 €"}, {40, u"~\n#"}, {52, u"@\n'"},
    {55, u"|\n\\"}, {71, u"Alt Gr"},
};

// clang-format on

// Only Germany_V1 sends other usages than the usage table: seven keys of the navigation block
// and the keypad's top row exchange them. Each slot is looked up once, by its base usage, so
// the legends of those seven keys match the usages they send.
// clang-format off
inline constexpr UsageOverride kGermanyV1Overrides[] = {
    // base usage, Germany_V1 usage    slot, Germany_V1 legend
    {0x53, 0x47},                   // 83 "Rollen"
    {0x54, 0x53},                   // 84 "Num\nLock"
    {0x49, 0x48},                   // 88 "Pause"
    {0x4A, 0x49},                   // 89 "Einfg"
    {0x48, 0x54},                   // 90 "/"
    {0x4D, 0x4A},                   // 95 "Pos1"
    {0x47, 0x4D},                   // 96 "Ende"
};

// The index is the position in the layout list and what the settings file stores; the list is
// not sorted.
inline constexpr std::array<LayoutRow, kLayoutCount> kLayoutTable = {{
    // name, default-layout picture, legends that differ from the USA column, usage overrides
    {u"Czech", u"layout_czech.png", kCzechChanges, {}},
    {u"Danish", u"layout_danish.png", kDanishChanges, {}},
    {u"France", u"layout_france.png", kFranceChanges, {}},
    {u"Germany_V1", u"layout_germany_v1.png", kGermanyV1Changes, kGermanyV1Overrides},
    {u"Germany_V2", u"layout_germany_v2.png", kGermanyV2Changes, {}},
    {u"Hebrew", u"layout_hebrew.png", kHebrewChanges, {}},
    {u"Iceland", u"layout_iceland.png", kIcelandChanges, {}},
    {u"Norway", u"layout_norway.png", kNorwayChanges, {}},
    {u"Spanish", u"layout_spanish.png", kSpanishChanges, {}},
    {u"Swedish", u"layout_swedish.png", kSwedishChanges, {}},
    {u"UK_Quellmark", u"layout_UK_Quellmark.png", kUKQuellmarkChanges, {}},
    {u"UK", u"layout_UK.png", kUKChanges, {}},
    {u"USA", u"layout_USA.png", {}, {}},
}};
// clang-format on

constexpr bool ChangesAreInSlotOrder(std::span<const LegendChange> changes) {
  // Starting below the lowest slot lets slot 0 pass as a first entry while a negative slot fails.
  int previous = -1;
  for (const LegendChange& change : changes) {
    // Using <= rejects a repeated slot as well as a falling one: 13 then 13 fails, and so does 15
    // then 14. The second test keeps a slot from lying beyond the key tables.
    if (change.slot <= previous || change.slot >= kSlotCount) return false;
    previous = change.slot;
  }
  return true;
}

// Looks at the legend lists alone, so a new override list needs comparing with its legends by
// hand. An empty list, as for USA, passes.
constexpr bool LayoutTableIsConsistent() {
  for (const LayoutRow& layout : kLayoutTable) {
    if (!ChangesAreInSlotOrder(layout.changes)) return false;
  }
  return true;
}
// Evaluated by the compiler wherever this header is included, so a misplaced entry stops the build
// and costs nothing at run time.
static_assert(LayoutTableIsConsistent(), "each list of legend changes runs once in slot order");

}  // namespace quellmark
