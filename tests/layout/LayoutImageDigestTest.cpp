// SPDX-License-Identifier: GPL-3.0-or-later
// Every default layout image, and one made with every kind of edit, pinned by digest. The
// expected bytes come from a second builder below that knows only the published tables (usage
// list, key geometry, record order, image layout), not the editor's code; the digests pin them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"
#include "support/LayoutEditorFixture.h"

namespace quellmark::testing {
namespace {

using Image = std::array<std::uint8_t, 4096>;

// The base usage of each slot, in slot order, as transcribed from the catalogue's description.
std::vector<std::uint8_t> BaseUsages() {
  std::ifstream fixture(QUELLMARK_LAYOUT_FIXTURES "/usages.txt");
  std::string line, list;
  while (std::getline(fixture, line)) {
    if (!line.empty() && line[0] != '#') list += line + ' ';
  }
  std::istringstream words(list);
  std::vector<std::uint8_t> usages;
  std::string hex;
  while (words >> hex)
    usages.push_back(static_cast<std::uint8_t>(std::stoi(hex, nullptr, 16)));
  return usages;
}

std::vector<int> Slots(int first, int last, std::vector<int> more = {}) {
  std::vector<int> keys;
  for (int slot = first; slot <= last; ++slot)
    keys.push_back(slot);
  keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

struct Rect {
  int field = 0, left = 0, top = 0, right = 0, bottom = 0;
};

// The key geometry table, row by row: keys left to right and their n + 1 edges.
std::array<Rect, 112> Geometry() {
  struct Row {
    int field;
    std::vector<int> keys;
    int top, bottom;
    std::vector<int> edges;
  };
  const std::vector<int> block{0, 413, 837, 1261, 1685, 2109, 2583};
  const Row rows[] = {
      {1,
       Slots(0, 12, {75, 76, 77}),
       0,
       422,
       {82, 465, 848, 1231, 1614, 1997, 2380, 2763, 3146, 3529, 3912, 4295, 4678, 5061, 5444, 5827,
        6218}},
      {1,
       Slots(13, 26),
       422,
       929,
       {82, 506, 930, 1354, 1778, 2202, 2626, 3050, 3474, 3898, 4322, 4746, 5170, 5594, 6218}},
      {1,
       Slots(27, 40),
       929,
       1390,
       {82, 701, 1125, 1549, 1973, 2397, 2821, 3245, 3669, 4093, 4517, 4941, 5365, 5789, 6218}},
      {1,
       Slots(41, 53),
       1390,
       1851,
       {82, 810, 1234, 1658, 2082, 2506, 2930, 3354, 3778, 4202, 4626, 5050, 5474, 6218}},
      {1,
       Slots(54, 66),
       1851,
       2312,
       {82, 582, 1006, 1430, 1854, 2278, 2702, 3126, 3550, 3974, 4398, 4822, 5246, 6218}},
      {1, Slots(67, 74), 2312, 2847, {82, 603, 1124, 1645, 4152, 4673, 5194, 5715, 6218}},
      {2, Slots(78, 81), 0, 422, {0, 498, 1007, 1516, 2583}},
      {2, Slots(82, 87), 422, 929, block},
      {2, Slots(88, 93), 929, 1390, block},
      {2, Slots(94, 99), 1390, 1851, block},
      {2, Slots(100, 105), 1851, 2312, block},
      {2, Slots(106, 110), 2312, 2847, {0, 413, 837, 1261, 2109, 2583}},
  };
  std::array<Rect, 112> geometry{};
  for (const Row& row : rows) {
    EXPECT_EQ(row.edges.size(), row.keys.size() + 1);
    for (std::size_t i = 0; i < row.keys.size(); ++i) {
      geometry[static_cast<std::size_t>(row.keys[i])] = {row.field, row.edges[i], row.top,
                                                         row.edges[i + 1], row.bottom};
    }
  }
  geometry[111] = {2, 0, 0, 1, 1};
  return geometry;
}

bool IsVendorSlot(int slot) {
  return slot == 72 || (slot >= 75 && slot <= 81);
}

// Record order: the vendor keys first, then the others in slot order.
int RecordIndex(int slot) {
  if (slot == 72) return 0;
  if (slot >= 75 && slot <= 81) return slot - 74;
  if (slot <= 71) return slot + 8;
  if (slot <= 74) return slot + 7;
  return slot;
}

std::uint8_t Usage(const std::string& layout, int slot) {
  static const std::vector<std::uint8_t> base = BaseUsages();
  const std::uint8_t usage = base.at(static_cast<std::size_t>(slot));
  if (layout != "Germany_V1") return usage;
  static const std::map<std::uint8_t, std::uint8_t> overrides{
      {0x53, 0x47}, {0x54, 0x53}, {0x49, 0x48}, {0x4A, 0x49},
      {0x48, 0x54}, {0x4D, 0x4A}, {0x47, 0x4D}};
  const auto found = overrides.find(usage);
  return found == overrides.end() ? usage : found->second;
}

std::uint8_t Code(const std::string& layout, int slot) {
  const std::uint8_t usage = Usage(layout, slot);
  return usage >= 0xB1 && usage <= 0xBE ? static_cast<std::uint8_t>(usage - 0xB0) : usage;
}

struct Assignment {
  std::vector<std::uint8_t> codes;
  bool combination = false;
};

// What the keyboard should receive for |layout| with |assignments| (by slot) and a Bluetooth
// name of ASCII characters.
Image ExpectedImage(const std::string& layout, const std::map<int, Assignment>& assignments,
                    const std::string& bluetoothName = {}) {
  Image image{};
  const std::uint8_t header[] = {0x34, 0x12, 0xCD, 0xAB, 8, 104};
  std::copy(std::begin(header), std::end(header), image.begin());
  image[6] = static_cast<std::uint8_t>(assignments.size());
  image[16] = static_cast<std::uint8_t>(bluetoothName.size());
  std::copy(bluetoothName.begin(), bluetoothName.end(), image.begin() + 17);

  const std::array<Rect, 112> geometry = Geometry();
  const bool ansi = layout == "USA" || layout == "Hebrew";
  for (int slot = 0; slot < 112; ++slot) {
    Rect rect = geometry[static_cast<std::size_t>(slot)];
    if (ansi && slot == 54) rect.right = 1005;
    if (ansi && slot == 55) rect.left = 1005;
    const std::size_t at = 64 + 10 * static_cast<std::size_t>(RecordIndex(slot));
    image[at] = static_cast<std::uint8_t>(rect.field | (assignments.contains(slot) ? 0x80 : 0));
    image[at + 1] = Code(layout, slot);
    const int edges[] = {rect.left, rect.top, rect.right, rect.bottom};
    for (int i = 0; i < 4; ++i) {
      image[at + 2 + 2 * i] = static_cast<std::uint8_t>(edges[i] & 0xFF);
      image[at + 3 + 2 * i] = static_cast<std::uint8_t>(edges[i] >> 8);
    }
  }
  std::size_t headerAt = 1184;
  std::size_t codeAt = 1184 + 2 * assignments.size();
  for (const auto& [slot, assignment] : assignments) {  // a std::map walks in slot order
    image[headerAt++] = Code(layout, slot);
    image[headerAt++] =
        static_cast<std::uint8_t>((assignment.combination ? 0x80 : 0) | assignment.codes.size());
    for (std::uint8_t code : assignment.codes)
      image[codeAt++] = code;
  }
  return image;
}

// "Reload": every slot but the vendor functions, the marker included, with its own code.
std::map<int, Assignment> Reloaded(const std::string& layout) {
  std::map<int, Assignment> assignments;
  for (int slot = 0; slot < 112; ++slot) {
    if (!IsVendorSlot(slot)) assignments[slot] = {{Code(layout, slot)}, false};
  }
  return assignments;
}

std::vector<std::uint8_t> Bytes(const Image& image, std::size_t offset, std::size_t count) {
  return {image.begin() + static_cast<std::ptrdiff_t>(offset),
          image.begin() + static_cast<std::ptrdiff_t>(offset + count)};
}

std::string Sha256(const Image& image) {
  return QCryptographicHash::hash(QByteArray(reinterpret_cast<const char*>(image.data()),
                                             static_cast<qsizetype>(image.size())),
                                  QCryptographicHash::Sha256)
      .toHex()
      .toStdString();
}

Image EditorImage(const LayoutEditor& editor) {
  Image image{};
  std::copy(editor.Image().begin(), editor.Image().end(), image.begin());
  return image;
}

class LayoutImageDigestTest : public LayoutEditorTest {};

// The second builder reproduces the worked examples of the image description, so it can stand
// for the published tables.
TEST_F(LayoutImageDigestTest, TheIndependentBuilderReproducesTheWorkedExamples) {
  const Image fresh = ExpectedImage("UK", {});
  EXPECT_EQ(Bytes(fresh, 0, 7), (std::vector<std::uint8_t>{0x34, 0x12, 0xCD, 0xAB, 0x08, 0x68, 0}));
  EXPECT_EQ(Bytes(fresh, 64, 10), (std::vector<std::uint8_t>{0x01, 0x08, 0x41, 0x12, 0x08, 0x09,
                                                             0x4A, 0x14, 0x1F, 0x0B}));
  EXPECT_EQ(Bytes(fresh, 64 + 80, 10), (std::vector<std::uint8_t>{0x01, 0x29, 0x52, 0x00, 0x00,
                                                                  0x00, 0xD1, 0x01, 0xA6, 0x01}));
  EXPECT_EQ(Bytes(fresh, 64 + 1110, 10), (std::vector<std::uint8_t>{0x02, 0xFF, 0x00, 0x00, 0x00,
                                                                    0x00, 0x01, 0x00, 0x01, 0x00}));

  // Key A given left Shift and B under "USA"; with the combination flag the count byte is 0x82.
  const Image shiftB = ExpectedImage("USA", {{42, {{0xE1, 0x05}, true}}});
  EXPECT_EQ(shiftB[6], 1);
  EXPECT_EQ(shiftB[64 + 500], 0x81);
  EXPECT_EQ(Bytes(shiftB, 1184, 5), (std::vector<std::uint8_t>{0x04, 0x82, 0xE1, 0x05, 0}));

  // Left Shift (record 62) ends at 1005 under "USA" and at 582 under "UK"; slot 55 (record 63).
  EXPECT_EQ(Bytes(shiftB, 64 + 620 + 6, 2), (std::vector<std::uint8_t>{0xED, 0x03}));
  EXPECT_EQ(Bytes(shiftB, 64 + 630 + 2, 2), (std::vector<std::uint8_t>{0xED, 0x03}));
  EXPECT_EQ(Bytes(fresh, 64 + 620 + 6, 2), (std::vector<std::uint8_t>{0x46, 0x02}));

  // Germany_V1: slot 83 (record 83) sends 0x47 and slot 96 sends 0x4D; Germany_V2 0x53, 0x47.
  EXPECT_EQ(ExpectedImage("Germany_V1", {})[64 + 831], 0x47);
  EXPECT_EQ(ExpectedImage("Germany_V1", {})[64 + 961], 0x4D);
  EXPECT_EQ(ExpectedImage("Germany_V2", {})[64 + 831], 0x53);
  EXPECT_EQ(ExpectedImage("Germany_V2", {})[64 + 961], 0x47);

  // Reload: 104 headers of count 1, the last FF 01, then 104 codes, the last FF.
  const Image reloaded = ExpectedImage("UK", Reloaded("UK"));
  EXPECT_EQ(reloaded[6], 104);
  EXPECT_EQ(Bytes(reloaded, 1184 + 206, 2), (std::vector<std::uint8_t>{0xFF, 0x01}));
  EXPECT_EQ(reloaded[1184 + 208 + 103], 0xFF);
  EXPECT_EQ(reloaded[1184 + 208 + 104], 0);
}

TEST_F(LayoutImageDigestTest, EveryDefaultLayoutReloaded) {
  struct Case {
    const char* layout;
    const char* sha256;
  };
  // Legends are not part of the image: layouts differ only by the Germany_V1 usages and the
  // Shift geometry of the ANSI layouts (USA, Hebrew).
  const Case cases[] = {
      {"Czech", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"Danish", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"France", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"Germany_V1", "38981d2f53b86bb5dcc278dadb069aa6b2ac3e19b85f98238759a99c7e7bea46"},
      {"Germany_V2", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"Hebrew", "09f39f84a804262600144e0d98a491a825ecea64f158bfacb70e0150f8048142"},
      {"Iceland", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"Norway", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"Spanish", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"Swedish", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"UK_Quellmark", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"UK", "78c85e8114d4d8415fe5fb6c3272db25fd93d47998450be5d5e98f68756e1956"},
      {"USA", "09f39f84a804262600144e0d98a491a825ecea64f158bfacb70e0150f8048142"},
  };
  ASSERT_EQ(std::size(cases), 13u);
  for (const Case& c : cases) {
    LayoutEditor editor;
    editor.Open(LayoutNamed(QString::fromUtf8(c.layout).toStdU16String()));
    editor.Reload();
    ASSERT_TRUE(editor.Pack()) << c.layout;
    const Image built = EditorImage(editor);
    EXPECT_EQ(built, ExpectedImage(c.layout, Reloaded(c.layout))) << c.layout;
    EXPECT_EQ(Sha256(built), c.sha256) << c.layout;
  }
}

// Every kind of edit the dialog and quellmarkctl make: codes assigned and then lost to a layout
// change, "Reload", Model clicks with the two-click modifier protocol and its marker, "Back",
// "Clear", the combination flag, a scripted assignment of the marker, and the Bluetooth name.
TEST_F(LayoutImageDigestTest, AnImageWithEveryKindOfEdit) {
  LayoutEditor editor;
  editor.Open(LayoutNamed(u"USA"));
  editor.SetEditingView(true);
  ASSERT_TRUE(editor.ClickCustom(5));
  editor.ClickModel(10);  // gone with the layout change
  editor.ChangeLayout(LayoutNamed(u"Germany_V1"));
  editor.Reload();
  ASSERT_TRUE(editor.ClickCustom(42));
  editor.ClickModel(54);  // left Shift held
  editor.ClickModel(43);
  editor.ClickModel(54);  // released: the marker
  editor.ClickModel(96);
  ASSERT_TRUE(editor.Back());
  editor.SetCombination(true);
  ASSERT_TRUE(editor.ClickCustom(13));
  editor.Clear();
  ASSERT_TRUE(editor.ClickCustom(96));
  editor.ClickModel(96);
  editor.ClickModel(90);
  ASSERT_TRUE(editor.Assign(0, 111));
  editor.SetBluetoothName(u"Quellmark K1");
  ASSERT_TRUE(editor.Pack());

  std::map<int, Assignment> expected = Reloaded("Germany_V1");
  expected[42] = {{0x04, 0xE1, 0x16, 0xFF}, true};
  expected.erase(13);
  expected[96] = {{0x4D, 0x4D, 0x54}, false};
  expected[0] = {{0x29, 0xFF}, false};
  const Image built = EditorImage(editor);
  EXPECT_EQ(built, ExpectedImage("Germany_V1", expected, "Quellmark K1"));
  EXPECT_EQ(Sha256(built), "68207ba0145165ec00ffdbf337a7a9b3392489711b9854639a32cc3c1493fc56");
}

}  // namespace
}  // namespace quellmark::testing
