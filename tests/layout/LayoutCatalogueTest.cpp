// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "layout/KeyNaming.h"
#include "layout/LayoutCatalogue.h"
#include "support/Utf8Text.h"

namespace quellmark {
namespace {

using testing::Utf8;

// Undoes the escapes of the fixture: \n line break, \\ backslash, \u200E left-to-right mark.
std::u16string Unescape(const std::string& text) {
  std::u16string out;
  // Working in UTF-16 makes every index one code unit, the same unit the legends are held in.
  const std::u16string in = QString::fromUtf8(text).toStdU16String();
  for (std::size_t i = 0; i < in.size(); ++i) {
    // A backslash at the very end is no overrun: reading a const string at its size yields a null
    // character, which matches no escape and ends in the failure branch.
    if (in[i] != u'\\') {
      out.push_back(in[i]);
    } else if (in[i + 1] == u'n') {
      out.push_back(u'\n');
      ++i;
    } else if (in[i + 1] == u'\\') {
      out.push_back(u'\\');
      ++i;
    } else if (in.compare(i + 1, 5, u"u200E") == 0) {
      out.push_back(u'\u200E');
      // Skips the five characters u200E; the loop's own increment steps over the backslash.
      i += 5;
    } else {
      // Records the failure without stopping. The backslash is dropped and the scan goes on with
      // the character after it.
      ADD_FAILURE() << "unknown escape in fixture: " << text;
    }
  }
  return out;
}

TEST(LayoutCatalogueTest, EveryLegendMatchesTheTranscribedTable) {
  std::ifstream fixture(QUELLMARK_LAYOUT_FIXTURES "/legends.tsv");
  ASSERT_TRUE(fixture.is_open());
  std::string line;
  int compared = 0;
  while (std::getline(fixture, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name, slot, legend;
    std::getline(fields, name, '\t');
    std::getline(fields, slot, '\t');
    // Without a delimiter this takes the rest of the line, and a row with nothing after the second
    // tab gives an empty legend, as slot 55 has under USA.
    std::getline(fields, legend);
    const std::optional<int> layout =
        LayoutCatalogue::FindLayout(QString::fromStdString(name).toStdU16String());
    ASSERT_TRUE(layout) << name;
    // Both sides are turned into UTF-8 so that a mismatch prints as readable text.
    EXPECT_EQ(Utf8(LayoutCatalogue::Legend(*layout, std::stoi(slot))), Utf8(Unescape(legend)))
        << name << " slot " << slot;
    ++compared;
  }
  // 13 layouts of 112 slots make 1456 rows. A table that had lost rows would pass every comparison
  // above and fail here.
  EXPECT_EQ(compared, 13 * 112);
}

TEST(LayoutCatalogueTest, UsageTableMatchesTheTranscribedList) {
  std::ifstream fixture(QUELLMARK_LAYOUT_FIXTURES "/usages.txt");
  ASSERT_TRUE(fixture.is_open());
  std::string line, list;
  while (std::getline(fixture, line)) {
    // The added space keeps the last word of one line apart from the first word of the next.
    if (!line.empty() && line[0] != '#') list += line + ' ';
  }
  std::istringstream words(list);
  int slot = 0;
  std::string hex;
  while (words >> hex) {
    // A list that is too long stops here, before BaseUsage is asked for a slot past the last one;
    // the check after the loop catches a list that is too short.
    ASSERT_LT(slot, kSlotCount);
    EXPECT_EQ(LayoutCatalogue::BaseUsage(slot), std::stoi(hex, nullptr, 16)) << "slot " << slot;
    ++slot;
  }
  EXPECT_EQ(slot, kSlotCount);
}

TEST(LayoutCatalogueTest, KeysThatEveryLayoutSharesOrSplitsOn) {
  // The key left of Z, by layout name.
  // clang-format off
  const std::pair<const char*, const char*> slot55[] = {
      {"USA", ""},             {"Hebrew", ""},           {"France", ">\n<"},
      {"Norway", ">\n<"},      {"Spanish", ">\n<"},      {"Danish", ">\n< |"},
      {"Germany_V1", ">\n< |"}, {"Germany_V2", ">\n< |"}, {"Iceland", ">\n< |"},
      {"Swedish", ">\n< |"},   {"Czech", "|\n\\"},      {"UK_Quellmark", "|\n\\"},
      {"UK", "|\n\\"}};
  // clang-format on
  for (const auto& [name, legend] : slot55) {
    const std::optional<int> layout = LayoutCatalogue::FindLayout(QString(name).toStdU16String());
    ASSERT_TRUE(layout) << name;
    EXPECT_EQ(Utf8(LayoutCatalogue::Legend(*layout, 55)), legend) << name;
  }
  // The marker, Fn and slot 40 must be the same in all 13 layouts, whatever happens to slot 55.
  for (int layout = 0; layout < 13; ++layout) {
    EXPECT_EQ(Utf8(LayoutCatalogue::Legend(layout, 111)), "△");
    EXPECT_EQ(LayoutCatalogue::Usage(layout, 111), 0xFF);
    EXPECT_EQ(Utf8(LayoutCatalogue::Legend(layout, 72)), "Fn");
    // The catalogue gives the full usage 0xB8; the key records store the same key as 0x08, less
    // 0xB0.
    EXPECT_EQ(LayoutCatalogue::Usage(layout, 72), 0xB8);
    EXPECT_EQ(LayoutCatalogue::Usage(layout, 40), 0x31);
  }
}

TEST(LayoutCatalogueTest, LayoutsInListOrderWithTheirPictures) {
  // The position in this list is the layout's index. Other tests use those numbers directly, such
  // as 3 for Germany_V1 and 10 for UK_Quellmark, so a change of order breaks them too.
  const char* const names[] = {"Czech",        "Danish",  "France", "Germany_V1", "Germany_V2",
                               "Hebrew",       "Iceland", "Norway", "Spanish",    "Swedish",
                               "UK_Quellmark", "UK",      "USA"};
  ASSERT_EQ(LayoutCatalogue::LayoutCount(), 13);
  for (int layout = 0; layout < 13; ++layout) {
    EXPECT_EQ(Utf8(LayoutCatalogue::Name(layout)), names[layout]);
  }
  // The file name cannot be derived from the layout name by one rule: Czech and Germany_V1 turn to
  // lower case, while UK_Quellmark and USA keep their capitals.
  EXPECT_EQ(Utf8(LayoutCatalogue::PictureFile(0)), "layout_czech.png");
  EXPECT_EQ(Utf8(LayoutCatalogue::PictureFile(3)), "layout_germany_v1.png");
  EXPECT_EQ(Utf8(LayoutCatalogue::PictureFile(10)), "layout_UK_Quellmark.png");
  EXPECT_EQ(Utf8(LayoutCatalogue::PictureFile(12)), "layout_USA.png");
  // 13 and 112 are the first values past the valid layouts 0-12 and slots 0-111.
  EXPECT_THROW(LayoutCatalogue::Name(13), std::out_of_range);
  EXPECT_THROW(LayoutCatalogue::Legend(0, 112), std::out_of_range);
}

TEST(LayoutCatalogueTest, NameLookupIsExactAndCaseSensitive) {
  EXPECT_EQ(LayoutCatalogue::FindLayout(u"UK_Quellmark"), 10);
  EXPECT_EQ(LayoutCatalogue::FindLayout(u"UK"), 11);
  EXPECT_EQ(LayoutCatalogue::FindLayout(u"USA"), 12);
  EXPECT_EQ(LayoutCatalogue::DefaultLayout(), 10);
  // Near misses: "UK_" extends one name and begins another, so it would expose prefix matching in
  // either direction. The others try wrong case, a lone first letter, an empty name and an unknown
  // one.
  for (std::u16string_view name : {u"uk_quellmark", u"Usa", u"UK_", u"U", u"", u"Klingon"}) {
    EXPECT_EQ(LayoutCatalogue::FindLayout(name), std::nullopt) << Utf8(name);
  }
}

TEST(LayoutCatalogueTest, OnlyGermanyV1ExchangesSevenUsages) {
  const int germanyV1 = 3;
  const int germanyV2 = 4;
  // slot, Germany_V1 usage; every other layout sends the base usage.
  const std::pair<KeySlot, int> exchanged[] = {{83, 0x47}, {84, 0x53}, {88, 0x48}, {89, 0x49},
                                               {90, 0x54}, {95, 0x4A}, {96, 0x4D}};
  std::set<KeySlot> exchangedSlots;
  // The seven usages are permuted, not replaced: 0x47, for instance, moves from slot 96 to slot
  // 83, and slot 96 takes 0x4D. Each usage therefore still belongs to one slot.
  for (auto [slot, usage] : exchanged) {
    EXPECT_EQ(LayoutCatalogue::Usage(germanyV1, slot), usage) << "slot " << slot;
    exchangedSlots.insert(slot);
  }
  for (int layout = 0; layout < 13; ++layout) {
    for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
      // Skips just the seven exchanged slots of Germany_V1. Its other slots, and every slot of the
      // other layouts, must match the base table.
      if (layout == germanyV1 && exchangedSlots.count(slot) != 0) continue;
      EXPECT_EQ(LayoutCatalogue::Usage(layout, slot), LayoutCatalogue::BaseUsage(slot))
          << "layout " << layout << " slot " << slot;
    }
  }
  EXPECT_EQ(LayoutCatalogue::Usage(germanyV2, 83), 0x53);
}

TEST(LayoutCatalogueTest, KindsFollowTheUsages) {
  std::set<KeySlot> vendor, modifier, marker;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    switch (LayoutCatalogue::Kind(slot)) {
      case SlotKind::kVendorFunction:
        vendor.insert(slot);
        break;
      case SlotKind::kModifier:
        modifier.insert(slot);
        break;
      case SlotKind::kMarker:
        marker.insert(slot);
        break;
      case SlotKind::kOrdinary:
        break;
    }
  }
  // These eight slots are also the ones that take records 0 to 7 in the image.
  EXPECT_EQ(vendor, (std::set<KeySlot>{72, 75, 76, 77, 78, 79, 80, 81}));
  EXPECT_EQ(modifier, (std::set<KeySlot>{54, 66, 67, 68, 69, 71, 74}));
  EXPECT_EQ(marker, (std::set<KeySlot>{111}));
  EXPECT_EQ(KindOfUsage(0xE7), SlotKind::kModifier);
  EXPECT_EQ(KindOfUsage(0xBE), SlotKind::kVendorFunction);
  // 0xB0 and 0xBF lie directly outside the vendor range, whose last usage is 0xBE, so both count
  // as ordinary.
  EXPECT_EQ(KindOfUsage(0xB0), SlotKind::kOrdinary);
  EXPECT_EQ(KindOfUsage(0xBF), SlotKind::kOrdinary);
}

TEST(LayoutCatalogueTest, PrintedNumbersRunRowByRow) {
  // Slots 0-12 carry 1-13, 75-77 carry 14-16, 13-74 carry 17-78, 78-110 carry 79-111.
  for (KeySlot slot = 0; slot < 111; ++slot) {
    // The three keys numbered 14-16 end the top row but have slots 75-77. Slots 13-74 therefore
    // run 4 ahead (13 is printed 17), slot 75 gives 75 - 61 = 14, and from slot 78 the offset is 1
    // again.
    int expected = slot + 1;  // slots 0-12 and 78-110
    if (slot >= 13 && slot <= 74)
      expected = slot + 4;
    else if (slot >= 75 && slot <= 77)
      expected = slot - 61;
    EXPECT_EQ(LayoutCatalogue::PrintedNumber(slot), expected) << "slot " << slot;
  }
  EXPECT_EQ(LayoutCatalogue::PrintedNumber(111), std::nullopt);
}

TEST(LayoutCatalogueTest, EachPrintedNumberNamesTheKeyItIsPrintedBeside) {
  // A set keeps one copy of each slot, so its size reveals two numbers that lead to the same key.
  std::set<KeySlot> named;
  for (int number = kFirstPrintedNumber; number <= kLastPrintedNumber; ++number) {
    const std::optional<KeySlot> slot = SlotOfPrintedNumber(number);
    ASSERT_TRUE(slot) << "number " << number;
    EXPECT_EQ(LayoutCatalogue::PrintedNumber(*slot), number);
    named.insert(*slot);
  }
  // 111 numbers reaching 111 different slots, the marker not among them, means that every real key
  // has exactly one number.
  EXPECT_EQ(named.size(), 111U);
  EXPECT_FALSE(named.count(kMarkerSlot));
  // The window's worked numbers: Esc 1, Caps Lock 45, A 46, the space bar 74, USB 79.
  const std::pair<int, KeySlot> worked[] = {{1, 0}, {45, 41}, {46, 42}, {74, 70}, {79, 78}};
  for (const auto& [number, slot] : worked)
    EXPECT_EQ(SlotOfPrintedNumber(number), slot);
  for (int outside : {0, 112, -1})
    EXPECT_EQ(SlotOfPrintedNumber(outside), std::nullopt);
}

TEST(LayoutCatalogueTest, KeysWithoutATypableLegendHaveWordNames) {
  // An empty optional means that the key has no word name: A, Esc and Fn are known by their
  // legends.
  const std::pair<KeySlot, std::optional<std::string_view>> cases[] = {
      {70, "Space"}, {73, "Menu"},  {55, "102nd"},  {101, "Up"},
      {106, "Left"}, {107, "Down"}, {108, "Right"}, {kMarkerSlot, "Marker"},
      {42, {}},      {0, {}},       {72, {}},
  };
  for (const auto& [slot, name] : cases)
    EXPECT_EQ(KeyWordName(slot), name) << "slot " << slot;
  // Typed in any letter case; a legend or a number is no word name.
  const std::pair<std::u16string_view, std::optional<KeySlot>> typed[] = {
      {u"space", 70},
      {u"SPACE", 70},
      {u"up", 101},
      {u"Marker", kMarkerSlot},
      {u"marker", kMarkerSlot},
      {u"102ND", 55},
      {u"A", {}},
      {u"74", {}},
      {u"", {}},
      {u"Spac", {}},
  };
  for (const auto& [word, slot] : typed)
    EXPECT_EQ(SlotOfWordName(word), slot);
}

TEST(LayoutCatalogueTest, KeysAreWrittenByTheirPrintedNumberAndTheMarkerByItsWord) {
  // The text is the printed number, not the slot: slot 41 gives 41 + 4 = 45 and slot 75 gives 14.
  EXPECT_EQ(KeyNumberText(0), "1");
  EXPECT_EQ(KeyNumberText(41), "45");
  EXPECT_EQ(KeyNumberText(75), "14");
  EXPECT_EQ(KeyNumberText(110), "111");
  // SlotOfWordName accepts this lower-case form, so the written text can be read back as the
  // marker.
  EXPECT_EQ(KeyNumberText(kMarkerSlot), "marker");
}

TEST(LayoutCatalogueTest, ControlIdsOfBothGrids) {
  // An id is the grid's base plus the slot: 1425 for the Model grid and 1225 for the Custom grid,
  // so 1479 is slot 54 and 1280 is slot 55.
  EXPECT_EQ(LayoutCatalogue::ModelControlId(0), 1425);
  EXPECT_EQ(LayoutCatalogue::ModelControlId(111), 1536);
  EXPECT_EQ(LayoutCatalogue::CustomControlId(0), 1225);
  EXPECT_EQ(LayoutCatalogue::CustomControlId(111), 1336);
  EXPECT_EQ(LayoutCatalogue::SlotOfControlId(1479), 54);
  EXPECT_EQ(LayoutCatalogue::SlotOfControlId(1280), 55);
  // SlotOfControlId gives the slot alone; this lookup also tells which of the two grids the button
  // is on.
  const std::optional<GridButton> custom = LayoutCatalogue::GridButtonOfControlId(1336);
  ASSERT_TRUE(custom);
  EXPECT_EQ(custom->grid, KeyGrid::kCustom);
  EXPECT_EQ(custom->slot, 111);
  // These values touch both ends of each range. 1337 and 1424 lie in the gap between the two
  // grids.
  for (int outside : {1224, 1337, 1424, 1537, 0, -1}) {
    EXPECT_EQ(LayoutCatalogue::SlotOfControlId(outside), std::nullopt) << outside;
  }
}

TEST(LayoutCatalogueTest, RowsAndModelGridPositions) {
  struct Case {
    KeySlot slot;
    int row, x, y, width;
  };
  // Rows count from 1. Slot 81 shares row 1 and y 18 with slot 0, although its number is far
  // higher.
  const Case cases[] = {{0, 1, 18, 18, 23},     {26, 2, 356, 45, 47},   {40, 3, 379, 72, 24},
                        {53, 4, 360, 99, 43},   {70, 6, 117, 154, 155}, {81, 1, 513, 18, 53},
                        {106, 6, 411, 154, 24}, {109, 6, 490, 154, 49}};
  for (const Case& c : cases) {
    EXPECT_EQ(LayoutCatalogue::Row(c.slot), c.row) << "slot " << c.slot;
    const ModelGridBox box = LayoutCatalogue::ModelGridPosition(c.slot);
    EXPECT_EQ(box.x, c.x) << "slot " << c.slot;
    EXPECT_EQ(box.y, c.y) << "slot " << c.slot;
    EXPECT_EQ(box.width, c.width) << "slot " << c.slot;
  }
  // The marker belongs to no row but still has a place in the Model grid.
  EXPECT_EQ(LayoutCatalogue::Row(111), std::nullopt);
  const ModelGridBox marker = LayoutCatalogue::ModelGridPosition(111);
  EXPECT_EQ(marker.x, 547);
  EXPECT_EQ(marker.y, 161);
}

TEST(LayoutCatalogueTest, AnsiLayoutsAreUsaAndHebrew) {
  for (int layout = 0; layout < 13; ++layout) {
    const std::u16string_view name = LayoutCatalogue::Name(layout);
    // Comparing with the names checks both directions: the two layouts must be reported and the
    // other eleven must not.
    EXPECT_EQ(LayoutCatalogue::IsAnsiLayout(layout), name == u"USA" || name == u"Hebrew");
  }
}

}  // namespace
}  // namespace quellmark
