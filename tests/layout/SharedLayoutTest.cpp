// SPDX-License-Identifier: GPL-3.0-or-later
// Layout files: a configuration written as JSON and read back into the same image, and the
// refusals of files that are wrong, each with its line.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"
#include "layout/SharedLayoutImage.h"
#include "layout/SharedLayoutJson.h"

namespace quellmark {
namespace {

using ::testing::HasSubstr;

// Printed numbers and the slots they stand on.
constexpr KeySlot kCaps = 41;        // 45
constexpr KeySlot kA = 42;           // 46
constexpr KeySlot kB = 60;           // 64
constexpr KeySlot kLeftShift = 54;   // 58
constexpr KeySlot kLeftCtrl = 67;    // 71
constexpr KeySlot kSpace = 70;       // 74
// Not the printed number minus four like the six above: 97 gives slot 96, so a slot cannot be
// worked out with one offset.
constexpr KeySlot kNavigation = 96;  // 97: a usage Germany_V1 overrides

// The image and USB name a layout file made from the editor's document builds again.
LayoutDocument RoundTrip(const LayoutConfigImage& image, int layout, const std::u16string& usb) {
  // Follows the path a shared layout takes: image to SharedLayout, to JSON text, back to
  // SharedLayout, and into a new document. A function that returns a value cannot use ASSERT, so
  // each step records a failure with EXPECT and returns an empty document instead of dereferencing
  // a missing result.
  const SharedLayoutExport shared = ShareLayoutImage(image, layout, usb);
  EXPECT_TRUE(shared) << shared.problem;
  if (!shared) return {};
  const std::string text = SharedLayoutToJson(*shared.layout);
  const SharedLayoutRead read = ReadSharedLayoutJson(text);
  EXPECT_TRUE(read) << read.problem.Described() << "\n" << text;
  if (!read) return {};
  const SharedLayoutBuild built = BuildSharedLayout(*read.layout);
  EXPECT_TRUE(built) << built.problem.Described();
  return built ? *built.document : LayoutDocument{};
}

class SharedLayoutRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(SharedLayoutRoundTrip, GivesBackTheSameImageByteForByte) {
  const int layout = GetParam();
  struct Case {
    const char* name;
    void (*edit)(LayoutEditor&);
  } cases[] = {
      {"as opened", [](LayoutEditor&) {}},
      {"remapped keys, a combination, the marker and a code of a Germany_V1 override",
       [](LayoutEditor& editor) {
         // Three codes go on Caps, the marker among them, then four on A, whose third comes from
         // the key on which Germany_V1 has its own usage.
         for (KeySlot source : {kLeftShift, kA, kMarkerSlot})
           ASSERT_TRUE(editor.Assign(kCaps, source));
         for (KeySlot source : {kLeftCtrl, kB, kNavigation, kSpace})
           ASSERT_TRUE(editor.Assign(kA, source));
         // Fills Space to the limit of codes for one key, all the same code, so repeats must be
         // kept and not merged.
         for (int i = 0; i < kMaxCodesPerKey; ++i)
           ASSERT_TRUE(editor.Assign(kSpace, kB));
         // SetCombination takes no key, so A has to be picked by the click before it.
         ASSERT_TRUE(editor.ClickCustom(kA));
         editor.SetCombination(true);
         editor.SetBluetoothName(u"Quellmark 13");
       }},
      {"every key reloaded, the marker too", [](LayoutEditor& editor) { editor.Reload(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutEditor editor;
    editor.Open(layout);
    c.edit(editor);
    ASSERT_TRUE(editor.Pack());
    // RoundTrip gets no Bluetooth name of its own, so that name has to travel inside the image,
    // while the USB name is handed over separately.
    const LayoutDocument again = RoundTrip(editor.Image(), layout, u"Board");
    EXPECT_EQ(again.image, editor.Image());
    // A second editor turns the same text into the form a document stores, so the comparison does
    // not depend on how names are held.
    LayoutEditor named;
    named.SetUsbName(u"Board");
    EXPECT_EQ(again.usbName, named.Document().usbName);
  }
}

// Range leaves out its upper bound, so the indices run from 0 to LayoutCount() - 1, and a layout
// added to the catalogue is tested without a change here.
INSTANTIATE_TEST_SUITE_P(EveryLayout, SharedLayoutRoundTrip,
                         ::testing::Range(0, LayoutCatalogue::LayoutCount()));

TEST(SharedLayoutJsonTest, WritesKeysByNumberAndCodesByTheKeysThatSendThem) {
  SharedLayout layout;
  layout.layout = *LayoutCatalogue::FindLayout(u"USA");
  layout.usbName = u"Quellmark";
  // Under USA the codes 0xE1, 0x04 and 0x2C belong to the keys 58, 46 and 74, and 0xFF is the
  // marker. No key there sends 0x32, so it is written as a bare hexadecimal code.
  layout.keys = {{kCaps, {0xE1, 0x04, 0xFF}, false, 0}, {kA, {0x2C, 0x32}, true, 0}};
  EXPECT_EQ(SharedLayoutToJson(layout),
            "{\n"
            "  \"format\": \"quellmark-layout\",\n"
            "  \"version\": 1,\n"
            "  \"layout\": \"USA\",\n"
            "  \"usbName\": \"Quellmark\",\n"
            "  \"bluetoothName\": \"\",\n"
            "  \"keys\": [\n"
            "    {\"key\": 45, \"codes\": [\"58 (Shift)\", \"46 (A)\", \"marker (△)\"], "
            "\"combination\": false},\n"
            "    {\"key\": 46, \"codes\": [\"74 (Space)\", \"0x32\"], \"combination\": true}\n"
            "  ]\n"
            "}\n");
}

TEST(SharedLayoutJsonTest, ReadsKeysAndCodesByAnyNameTheCommandLineTakes) {
  const SharedLayoutRead read = ReadSharedLayoutJson(R"json({
    "format": "quellmark-layout", "version": 1, "layout": "Germany_V1",
    "keys": [{"key": "marker", "codes": ["Ende"]},
             {"key": "Caps", "codes": ["58", "a", "space", "0x32", "97 (Ende)"]}]
  })json");
  ASSERT_TRUE(read) << read.problem.Described();
  ASSERT_EQ(read.layout->keys.size(), 2u);
  // In slot order, whatever the file's order; names left out are empty.
  EXPECT_EQ(read.layout->keys[0].key, kCaps);
  // Traced one by one: 58 is the left Shift (0xE1), a gives 0x04, space 0x2C, 0x32 stands for
  // itself, and 97 (Ende) gives 0x4D. Codes keep the order of the file, unlike keys.
  EXPECT_EQ(read.layout->keys[0].codes, (std::vector<std::uint8_t>{0xE1, 0x04, 0x2C, 0x32, 0x4D}));
  EXPECT_FALSE(read.layout->keys[0].combination);
  EXPECT_EQ(read.layout->keys[1].key, kMarkerSlot);
  EXPECT_EQ(read.layout->usbName, u"");
  EXPECT_EQ(read.layout->keysLine, 3);
}

// A file with |keys| as its key list on lines 3 and after.
std::string FileWithKeys(const std::string& keys) {
  return "{\"format\": \"quellmark-layout\", \"version\": 1, \"layout\": \"USA\",\n"
         "  \"usbName\": \"\",\n"
         "  \"keys\": [\n" +
         keys + "\n]}\n";
}

TEST(SharedLayoutJsonTest, RefusesWithTheLineAndTheReason) {
  std::string thirtyThree;
  for (int i = 0; i < 33; ++i)
    thirtyThree += i == 0 ? "\"B\"" : ", \"B\"";
  const std::string header = "{\"format\": \"quellmark-layout\", \"version\": 1,\n";
  struct Case {
    std::string text;
    int line;
    const char* reason;
  } cases[] = {
      {"{\"format\": \"quellmark-layout\",\n\"version\": 1\n\"layout\": \"USA\"}", 3,
       "this is not JSON: syntax error"},
      // A number no value holds is no JSON either (the parser says "number overflow").
      {header + "\"layout\": 1E99999}", 2, "this is not JSON: number overflow"},
      {"[1, 2]", 1, "a layout file is one JSON object"},
      {"{\"format\": \"other\", \"version\": 1, \"layout\": \"USA\", \"keys\": []}", 1,
       "this is not a layout file: \"format\" is \"other\""},
      {"{\"format\": \"quellmark-layout\",\n\"layout\": \"USA\", \"keys\": []}", 1,
       "\"version\" is missing"},
      {header + "\"layout\": \"USA\",\n\"keys\": [],\n\"version\": 2}", 4,
       "\"version\" is given twice"},
      {"{\"format\": \"quellmark-layout\",\n\"version\": 2, \"layout\": \"USA\", \"keys\": []}", 2,
       "format version 2 is unknown; this program reads version 1"},
      {header + "\"layout\": \"Klingon\", \"keys\": []}", 2,
       "unknown layout \"Klingon\"; the layouts are Czech, Danish"},
      {header + "\"layout\": \"USA\"}", 1, "\"keys\" is missing"},
      {header + "\"layout\": \"USA\", \"keys\": [],\n\"colour\": 1}", 3,
       "unknown member \"colour\""},
      {header + "\"layout\": \"USA\", \"keys\": [],\n\"usbName\": \"Quellmark Keyboard\"}", 3,
       "\"usbName\" has 18 characters; a name has at most 16"},
      {FileWithKeys("{\"key\": 46, \"codes\": [\"B\"]},\n{\"key\": 112,\n\"codes\": [\"B\"]}"), 5,
       "no key is numbered 112"},
      {FileWithKeys("{\"key\": \"Klingon\", \"codes\": [\"B\"]}"), 4,
       "\"Klingon\": no key of USA shows \"Klingon\""},
      {FileWithKeys("{\"key\": 76, \"codes\": [\"B\"]}"), 4,
       "key 76 (Fn) is a vendor-function key, which cannot be remapped"},
      {FileWithKeys("{\"key\": 46,\n\"codes\": [\"B\",\n\"79 (USB)\"]}"), 6,
       "key 79 (USB) is a vendor-function key, whose code cannot be assigned"},
      {FileWithKeys("{\"key\": 46, \"codes\": [" + thirtyThree + "]}"), 4,
       "key 46 (A) has 33 codes; a key holds at most 32"},
      {FileWithKeys("{\"key\": 46, \"codes\": []}"), 4, "key 46 (A) has no codes"},
      {FileWithKeys("{\"key\": 46, \"codes\": [\"B\"]},\n{\"key\": \"a\", \"codes\": [\"B\"]}"), 5,
       "key 46 is given twice, first on line 4"},
      {FileWithKeys("{\"key\": 46, \"codes\": [\"Shift\"]}"), 4,
       "\"Shift\": \"Shift\" is on keys 58 (Shift) and 70 (Shift); give the key's number"},
      {FileWithKeys("{\"key\": 46, \"codes\": [\"58 (Ctrl)\"]}"), 4,
       "\"58 (Ctrl)\": key 58 shows \"Shift\" under USA"},
      {FileWithKeys("{\"key\": 46, \"codes\": [\"B\"],\n\"combination\": \"yes\"}"), 5,
       "\"combination\" must be a JSON boolean"},
      {FileWithKeys("{\"key\": 46, \"codes\": [\"B\"], \"comb\": true}"), 4,
       "unknown member \"comb\""},
      {FileWithKeys("{\"key\": 46, \"codes\": [66]}"), 4, "\"codes\" must be a JSON string"},
      {std::string(kSharedLayoutSizeLimit + 1, ' '), 0,
       "the file has 1048577 bytes; a layout file has at most 1048576"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 200));
    const SharedLayoutRead read = ReadSharedLayoutJson(c.text);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.problem.line, c.line) << read.problem.reason;
    EXPECT_THAT(read.problem.reason.English(), HasSubstr(c.reason));
  }
}

TEST(SharedLayoutJsonTest, SaysTheLineOfEachProblemAsDescribed) {
  EXPECT_EQ((SharedLayoutProblem{7, TranslatableText::Verbatim("why")}).Described().English(),
            "line 7: why");
  EXPECT_EQ((SharedLayoutProblem{0, TranslatableText::Verbatim("why")}).Described().English(),
            "why");
}

TEST(SharedLayoutImageTest, KeysThatDoNotFitTheDataAreaAreRefusedAtTheKeysLine) {
  // 89 keys of 31 codes: 2937 bytes, more than the 2912 of the data area.
  std::string keys;
  int given = 0;
  for (int number = 1; given < 89; ++number) {
    // Leaves out eight numbers, among them 76 and 79, the vendor-function keys Fn and USB, which a
    // file may not remap. The loop therefore reaches its 89th key at number 97.
    if ((number >= 14 && number <= 16) || number == 76 || (number >= 79 && number <= 82)) continue;
    std::string codes;
    // 31 codes stay below the limit of 32, so reading succeeds and the refusal is left to the
    // build. Each key takes 31 + 2 bytes: 88 keys would need 2904 and fit, the 89th makes it 2937.
    for (int i = 0; i < 31; ++i)
      codes += i == 0 ? "\"B\"" : ", \"B\"";
    keys += (given++ == 0 ? "" : ",\n") + std::string("{\"key\": ") + std::to_string(number) +
            ", \"codes\": [" + codes + "]}";
  }
  const SharedLayoutRead read = ReadSharedLayoutJson(FileWithKeys(keys));
  ASSERT_TRUE(read) << read.problem.Described();
  const SharedLayoutBuild built = BuildSharedLayout(*read.layout);
  ASSERT_FALSE(built);
  EXPECT_EQ(built.problem.line, 3);
  EXPECT_THAT(built.problem.reason.English(), HasSubstr("2937 bytes"));
}

TEST(SharedLayoutImageTest, RefusesToExportWhatAFileWouldNotGiveBack) {
  const int usa = *LayoutCatalogue::FindLayout(u"USA");
  const int uk = *LayoutCatalogue::FindLayout(u"UK");
  LayoutEditor editor;
  editor.Open(usa);
  ASSERT_TRUE(editor.Assign(kA, kB));
  ASSERT_TRUE(editor.Pack());

  // Built for USA, read as UK: the left Shift's records say which layouts it fits.
  const SharedLayoutExport otherLayout = ShareLayoutImage(editor.Image(), uk, u"");
  ASSERT_FALSE(otherLayout);
  EXPECT_EQ(otherLayout.problem.English(),
            "its key records are not those of UK but of Hebrew, USA");

  // Changing a copy leaves the editor's image intact for the next case. A layout file would not
  // carry this byte's value, so the export refuses instead of dropping it silently.
  LayoutConfigImage stray = editor.Image();
  stray[10] = 0x01;
  const SharedLayoutExport reserved = ShareLayoutImage(stray, usa, u"");
  ASSERT_FALSE(reserved);
  EXPECT_EQ(reserved.problem.English(),
            "byte 10 is 0x01, where a layout file would give back 0x00");

  LayoutConfigImage damaged = editor.Image();
  // Byte 0 belongs to the magic number, without which an image is not exported.
  damaged[0] = 0;
  const SharedLayoutExport wrongMagic = ShareLayoutImage(damaged, usa, u"");
  ASSERT_FALSE(wrongMagic);
  EXPECT_THAT(wrongMagic.problem.English(), HasSubstr("magic number"));
}

}  // namespace
}  // namespace quellmark
