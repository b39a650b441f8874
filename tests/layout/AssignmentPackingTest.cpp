// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <vector>

#include "layout/AssignmentEditing.h"
#include "layout/AssignmentPacking.h"
#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutEditor.h"
#include "layout/RemapData.h"
#include "support/LayoutEditorFixture.h"
#include "support/Utf8Text.h"

namespace quellmark {
namespace {

using testing::Utf8;

using Bytes = std::vector<std::uint8_t>;

// Slots are indexes into the assignment arrays, not the codes that go into the image. With the USA
// layout used here, slot 42 is written as code 0x04, slot 60 as 0x05 and slot 54 as 0xE1, which is
// how the expected bytes below are to be read.
constexpr KeySlot kA = 42;
constexpr KeySlot kB = 60;
constexpr KeySlot kLeftShift = 54;

// The tests edit the assignments in document_, pack them and read the raw image, or place raw
// bytes in the image and unpack them. Byte 6 of the image holds the number of remapped keys. The
// key records take ten bytes each from 64, and the data area runs from 1184 to the end at 4096:
// first a two-byte header for each remapped key (code, then count with 0x80 as the combination
// flag), then the code lists in the same order.
class AssignmentPackingTest : public testing::LayoutEditorTest {
 protected:
  // The layout dialog's start-up and layout change.
  void OpenOn(std::u16string_view layout) {
    // The editor lives only for this call. Its document replaces the whole of document_, so
    // assignments made before OpenOn do not survive it.
    LayoutEditor editor;
    editor.Open(LayoutNamed(layout));
    document_ = editor.Document();
  }

  // Writes remap headers and code lists straight into the data area.
  void PutDataArea(int n, const Bytes& bytes) {
    // The count is one byte, so n must be at most 255. It is set independently of the bytes, which
    // lets a test declare more keys than it supplies.
    document_.image[6] = static_cast<std::uint8_t>(n);
    // Zeroing up to the end of the image first keeps older code lists from being read after the
    // new bytes. The bytes must fit the 2912 of the data area, because the copy does not check.
    // The key records are left alone.
    std::fill(document_.image.begin() + 1184, document_.image.end(), 0);
    std::copy(bytes.begin(), bytes.end(), document_.image.begin() + 1184);
  }

  Bytes CodesOf(KeySlot key) const {
    // Only the counted codes are returned, so a test that cares about leftovers behind them has to
    // look at assignedCodes itself.
    return Bytes(assignments().assignedCodes[key].begin(),
                 assignments().assignedCodes[key].begin() + assignments().assignedCount[key]);
  }

  KeyAssignments& assignments() { return document_.assignments; }
  const KeyAssignments& assignments() const { return document_.assignments; }
};

TEST_F(AssignmentPackingTest, KeyAGivenShiftAndB) {
  OpenOn(u"USA");
  // The appended codes form a list in pressing order, and each append also adds the key's
  // bracketed name and a comma to the text.
  ASSERT_TRUE(AppendKeyToAssignment(document_, kA, kLeftShift));
  ASSERT_TRUE(AppendKeyToAssignment(document_, kA, kB));
  EXPECT_EQ(Utf8(assignments().assignmentText[kA]), "[Shift],[B],");

  const PackResult result = PackAssignments(document_);
  ASSERT_TRUE(result) << DescribePackResult(result);
  EXPECT_EQ(document_.image[6], 1);
  EXPECT_EQ(document_.image[64 + 10 * 50], 0x81);  // record 50 is slot 42
  // One header, then its codes: 0x04 is A, 0x02 its count, 0xE1 and 0x05 are Shift and B.
  EXPECT_EQ(ImageBytes(1184, 4), (Bytes{0x04, 0x02, 0xE1, 0x05}));
  EXPECT_TRUE(AllZero(1188, 4096 - 1188));

  assignments().combinationFlag[kA] = 1;
  // Packing again writes the same four bytes except for the count, where the flag gives 0x80 | 2 =
  // 0x82.
  ASSERT_TRUE(PackAssignments(document_));
  EXPECT_EQ(ImageBytes(1184, 4), (Bytes{0x04, 0x82, 0xE1, 0x05}));
}

TEST_F(AssignmentPackingTest, ReloadGivesEveryKeyItsOwnCode) {
  OpenOn(u"USA");
  ReloadKeyAssignments(document_);
  ASSERT_TRUE(PackAssignments(document_));
  ASSERT_EQ(document_.image[6], 104);
  std::vector<KeySlot> keys;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    // Collected in slot order, because the loop below relies on header i belonging to the i-th
    // slot that is not a vendor function.
    if (LayoutCatalogue::Kind(slot) != SlotKind::kVendorFunction) keys.push_back(slot);
  }
  ASSERT_EQ(keys.size(), 104u);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::uint8_t code = LayoutCatalogue::BaseUsage(keys[i]);
    // 104 headers of two bytes take 208 bytes, so the single code of key i lies at 1184 + 208 + i.
    // Headers and codes together end after 208 + 104 = 312 bytes.
    EXPECT_EQ(document_.image[1184 + 2 * i], code) << "header " << i;
    EXPECT_EQ(document_.image[1185 + 2 * i], 0x01) << "header " << i;
    EXPECT_EQ(document_.image[1184 + 208 + i], code) << "code " << i;
  }
  // The last header, number 103, starts at 2 * 103 = 206. Its key has code 0xFF, an ordinary value
  // here and not an end mark.
  EXPECT_EQ(ImageBytes(1184 + 206, 2), (Bytes{0xFF, 0x01}));
  EXPECT_EQ(document_.image[1184 + 208 + 103], 0xFF);
  EXPECT_TRUE(AllZero(1184 + 312, 4096 - 1184 - 312));
  // Every key but the vendor functions is marked remapped.
  for (int record = 0; record < 112; ++record) {
    // The remapped mark is bit 0x80 of a record's first byte. The eight records 0 to 7 belong to
    // the vendor functions and stay without it, which leaves 112 - 8 = 104 marked.
    EXPECT_EQ((document_.image[64 + 10 * record] & 0x80) != 0, record >= 8) << record;
  }
}

TEST_F(AssignmentPackingTest, ClearingAlsoClearsCombinationFlags) {
  OpenOn(u"UK");
  ReloadKeyAssignments(document_);
  // Reloading does not serve to set these flags, so they are all set by hand to make the clearing
  // visible.
  assignments().combinationFlag.fill(1);
  ClearKeyAssignments(assignments());
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_EQ(assignments().combinationFlag[slot], 0);
    EXPECT_EQ(assignments().assignedCount[slot], 0);
    EXPECT_TRUE(assignments().assignmentText[slot].empty());
    EXPECT_EQ(assignments().assignedCodes[slot], AssignedCodeList{});
  }
}

TEST_F(AssignmentPackingTest, AppendStopsAtThirtyTwoCodes) {
  OpenOn(u"USA");
  for (int i = 0; i < 32; ++i)
    ASSERT_TRUE(AppendKeyToAssignment(document_, kA, kB));
  const std::u16string text = assignments().assignmentText[kA];
  // The 33rd append must fail as a whole: if the text grew while the count stayed at 32, the two
  // would no longer describe the same list.
  EXPECT_FALSE(AppendKeyToAssignment(document_, kA, kLeftShift));
  EXPECT_EQ(assignments().assignedCount[kA], 32);
  EXPECT_EQ(assignments().assignmentText[kA], text);
}

// Remapping keys with many codes can need more than the 2912 bytes of the data area: packing
// refuses and leaves image and records as they were.
TEST_F(AssignmentPackingTest, ConfigurationThatDoesNotFitIsRefusedUntouched) {
  OpenOn(u"USA");
  ReloadKeyAssignments(document_);
  ASSERT_TRUE(PackAssignments(document_));
  // The comparison needs an image and records that already hold a packed configuration, so that a
  // partly written result would differ from them.
  const LayoutConfigImage before = document_.image;
  const auto recordsBefore = document_.records.keyRecords;

  ClearKeyAssignments(assignments());
  // 89 keys of 31 codes take 89 * 33 = 2937 bytes.
  int keys = 0;
  for (KeySlot slot = 0; slot < kSlotCount && keys < 89; ++slot) {
    // Vendor slots are passed over without being counted, so the loop ends with 89 ordinary keys.
    if (LayoutCatalogue::Kind(slot) == SlotKind::kVendorFunction) continue;
    for (int i = 0; i < 31; ++i)
      AppendKeyToAssignment(document_, slot, kB);
    ++keys;
  }
  const PackResult result = PackAssignments(document_);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.status, PackStatus::kDataAreaFull);
  // Each key needs 2 header bytes and 31 code bytes. The 2937 bytes are 25 more than the area
  // holds, and the report gives the full need, not the excess.
  EXPECT_EQ(result.bytesNeeded, 2937u);
  EXPECT_NE(DescribePackResult(result).English().find("2937"), std::string::npos);
  EXPECT_EQ(document_.image, before);
  EXPECT_EQ(document_.records.keyRecords, recordsBefore);

  // One code fewer on 25 keys: 2937 - 25 = 2912 bytes, exactly the data area.
  for (KeySlot slot :
       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
    // The count goes down first and then indexes the code just dropped: 31 becomes 30, and entry
    // 30, the former last one, is zeroed.
    --assignments().assignedCount[slot];
    assignments().assignedCodes[slot][assignments().assignedCount[slot]] = 0;
  }
  const PackResult fits = PackAssignments(document_);
  ASSERT_TRUE(fits) << DescribePackResult(fits);
  EXPECT_EQ(fits.bytesNeeded, 2912u);
  // The last code B lands on the last byte of the image, which shows that the limit itself is
  // still allowed.
  EXPECT_EQ(document_.image[4095], 0x05);
}

TEST_F(AssignmentPackingTest, MoreThan104KeysOrCountsAbove32AreRefused) {
  OpenOn(u"USA");
  ReloadKeyAssignments(document_);
  // Unpacking can give codes to the vendor keys 75-77 (codes 3, 2, 1): 107 keys in all.
  for (KeySlot vendor : {75, 76, 77})
    AppendKeyToAssignment(document_, vendor, kB);
  PackResult result = PackAssignments(document_);
  EXPECT_EQ(result.status, PackStatus::kTooManyKeys);
  EXPECT_EQ(result.remappedKeys, 107);

  ClearKeyAssignments(assignments());
  // Set directly, since AppendKeyToAssignment refuses to go beyond 32.
  assignments().assignedCount[kA] = 33;
  result = PackAssignments(document_);
  EXPECT_EQ(result.status, PackStatus::kTooManyCodes);
  EXPECT_EQ(result.keyWithTooManyCodes, kA);
  // The message names the key by the number printed beside it.
  EXPECT_EQ(DescribePackResult(result).English(), "Key 46 has more than 32 codes.");
}

TEST_F(AssignmentPackingTest, RepackingClearsTheRemappedBitOfKeysWithoutCodes) {
  OpenOn(u"USA");
  AppendKeyToAssignment(document_, kA, kB);
  ASSERT_TRUE(PackAssignments(document_));
  ClearKeyAssignments(assignments());
  AppendKeyToAssignment(document_, kB, kA);
  ASSERT_TRUE(PackAssignments(document_));
  // The record keeps its 0x01 and loses only the 0x80 it got from the first packing. The record
  // index is the slot plus 8 for both keys, so A's record starts at 64 + 10 * 50 = 564.
  EXPECT_EQ(document_.image[64 + 10 * (kA + 8)], 0x01);
  EXPECT_EQ(document_.image[64 + 10 * (kB + 8)], 0x81);
  EXPECT_EQ(ImageBytes(1184, 4), (Bytes{0x05, 0x01, 0x04, 0x00}));
}

TEST_F(AssignmentPackingTest, UnpackRestoresCodesFlagsAndTexts) {
  OpenOn(u"USA");
  AppendKeyToAssignment(document_, kA, kLeftShift);
  AppendKeyToAssignment(document_, kA, kB);
  assignments().combinationFlag[kA] = 1;
  AppendKeyToAssignment(document_, kB, 111);
  ASSERT_TRUE(PackAssignments(document_));
  // Without this the checks below could pass on the assignments made above instead of on what was
  // read from the image.
  ClearKeyAssignments(assignments());

  const UnpackReport report = UnpackAssignments(document_);
  EXPECT_TRUE(report.Clean());
  EXPECT_EQ(report.keysLoaded, 2);
  EXPECT_EQ(CodesOf(kA), (Bytes{0xE1, 0x05}));
  EXPECT_EQ(assignments().combinationFlag[kA], 1);
  EXPECT_EQ(Utf8(assignments().assignmentText[kA]), "[Shift],[B],");
  EXPECT_EQ(CodesOf(kB), (Bytes{0xFF}));
  // Slot 111 was packed as code 0xFF; unpacking has to find the slot again from that code to get
  // its name.
  EXPECT_EQ(Utf8(assignments().assignmentText[kB]), "[△],");
}

TEST_F(AssignmentPackingTest, HeaderWhoseCodeNamesNoKeyIsSkippedWithItsCodes) {
  OpenOn(u"USA");
  // Code 0x32 is in no slot; its three codes must not be read as the next key's.
  PutDataArea(2, {0x32, 0x03, 0x05, 0x02, 0x04, 0x05, 0x06, 0xE1, 0x04});
  const UnpackReport report = UnpackAssignments(document_);
  EXPECT_EQ(report.headersWithoutKey, 1);
  EXPECT_EQ(report.keysLoaded, 1);
  // The lists start after both headers. The three codes 0x04, 0x05, 0x06 belong to the skipped
  // header, so B's two begin at 0xE1.
  EXPECT_EQ(CodesOf(kB), (Bytes{0xE1, 0x04}));
  EXPECT_EQ(Utf8(assignments().assignmentText[kB]), "[Shift],[A],");
}

TEST_F(AssignmentPackingTest, CodesWithoutKeyStayButAddNoText) {
  OpenOn(u"USA");
  // 0x01 names vendor slot 77; as a code it has no key.
  PutDataArea(1, {0x01, 0x03, 0x01, 0x32, 0x04});
  UnpackAssignments(document_);
  // All three codes are kept, so the count stays 3 although the text names one key; the number of
  // names in a text is no measure of the count.
  EXPECT_EQ(CodesOf(77), (Bytes{0x01, 0x32, 0x04}));
  EXPECT_EQ(Utf8(assignments().assignmentText[77]), "[A],");
}

TEST_F(AssignmentPackingTest, UnpackUsesTheCodesOfTheSelectedLayout) {
  OpenOn(u"Germany_V1");
  // Both the header code and the listed code are looked up in the selected layout, which also
  // supplies the name for the text.
  PutDataArea(1, {0x47, 0x01, 0x4D});  // slot 83 ("Rollen") given slot 96 ("Ende")
  UnpackAssignments(document_);
  EXPECT_EQ(CodesOf(83), (Bytes{0x4D}));
  EXPECT_EQ(Utf8(assignments().assignmentText[83]), "[Ende],");
}

// Damaged images: whatever the counts say, unpacking stays inside the image and what it loads
// agrees with itself.
TEST_F(AssignmentPackingTest, UnpackCutsWhatRunsPastTheLimits) {
  OpenOn(u"USA");
  {
    SCOPED_TRACE("count above 32: the first 32 codes kept, the next header read after all 40");
    Bytes data = {0x04, 40, 0x05, 0x01};
    for (int i = 0; i < 40; ++i)
      data.push_back(i < 32 ? 0x05 : 0x06);
    data.push_back(0x07);
    PutDataArea(2, data);
    const UnpackReport report = UnpackAssignments(document_);
    // The 40 codes are 32 times 0x05 and 8 times 0x06. A reader that advanced only by the 32 it
    // kept would give B the code 0x06 instead of 0x07.
    EXPECT_EQ(report.countsCut, 1);
    EXPECT_EQ(assignments().assignedCount[kA], 32);
    EXPECT_EQ(CodesOf(kB), (Bytes{0x07}));
    std::u16string expected;
    for (int i = 0; i < 32; ++i)
      expected += u"[B],";
    EXPECT_EQ(assignments().assignmentText[kA], expected);
  }
  ClearKeyAssignments(assignments());
  {
    SCOPED_TRACE("n above 104: 104 headers read");
    Bytes data;
    // The headers have a count of zero, so no code list can be cut and the declared number is the
    // only thing wrong.
    for (int i = 0; i < 104; ++i)
      data.insert(data.end(), {0x04, 0x00});
    PutDataArea(255, data);
    const UnpackReport report = UnpackAssignments(document_);
    EXPECT_EQ(report.declaredKeys, 255);
    EXPECT_EQ(report.headersRead, 104);
    EXPECT_FALSE(report.Clean());
  }
  ClearKeyAssignments(assignments());
  {
    SCOPED_TRACE("code lists running past the end of the image");
    Bytes data;
    for (int i = 0; i < 104; ++i)
      data.insert(data.end(), {static_cast<std::uint8_t>(0x04 + i % 2), 63});
    PutDataArea(104, data);
    // The 208 bytes before this point are the headers. Filling everything behind them makes each
    // byte up to the end of the image a usable code.
    std::fill(document_.image.begin() + 1184 + 208, document_.image.end(), 0x06);
    const UnpackReport report = UnpackAssignments(document_);
    // 2704 code bytes serve 42 full lists of 63 and 58 bytes of the 43rd.
    EXPECT_EQ(report.listsCut, 104 - 42);
    // The headers alternate between A and B, so all but the first two of the 104 name a key again.
    EXPECT_EQ(report.keysNamedAgain, 102);
    EXPECT_LE(assignments().assignedCount[kA], 32);
    EXPECT_LE(assignments().assignedCount[kB], 32);
    EXPECT_EQ(assignments().assignedCount[kA], 0);  // the last header for A found no codes left
    EXPECT_TRUE(assignments().assignmentText[kA].empty());
  }
}

TEST_F(AssignmentPackingTest, LaterHeaderForTheSameKeyReplacesTheEarlierOne) {
  OpenOn(u"USA");
  AppendKeyToAssignment(document_, kA, kLeftShift);  // not cleared before unpacking
  AppendKeyToAssignment(document_, kA, kLeftShift);
  AppendKeyToAssignment(document_, kA, kLeftShift);
  PutDataArea(2, {0x04, 0x02, 0x04, 0x01, 0x05, 0x06, 0x07});
  const UnpackReport report = UnpackAssignments(document_);
  // The three codes already present before unpacking do not count as an earlier header; only the
  // second 0x04 in the data does.
  EXPECT_EQ(report.keysNamedAgain, 1);
  EXPECT_EQ(CodesOf(kA), (Bytes{0x07}));
  // Both the older assignment and the first header had a second code, and neither may remain
  // behind the new count of 1.
  EXPECT_EQ(assignments().assignedCodes[kA][1], 0);
  EXPECT_EQ(Utf8(assignments().assignmentText[kA]), "[D],");
}

TEST_F(AssignmentPackingTest, RemapDataDecodesWhatItEncodes) {
  const std::uint8_t first[] = {0xE1, 0x05};
  const std::uint8_t second[] = {0xFF};
  const RemapEntry entries[] = {{0x04, true, first}, {0x05, false, second}};
  // Two headers of two bytes plus 2 + 1 codes.
  EXPECT_EQ(RemapDataSize(entries), 7u);
  LayoutConfigImage image{};
  // The writer is given only the data area, so the number of headers has to be put into byte 6
  // separately for the decoder to find them.
  image[6] = 2;
  WriteRemapData(entries, std::span<std::uint8_t, kDataAreaSize>(&image[1184], kDataAreaSize));
  const DecodedRemapData decoded = DecodeRemapData(image);
  ASSERT_EQ(decoded.headers.size(), 2u);
  EXPECT_EQ(decoded.headers[0].code, 0x04);
  EXPECT_TRUE(decoded.headers[0].combination);
  EXPECT_EQ(Bytes(decoded.headers[0].codes.begin(), decoded.headers[0].codes.end()),
            (Bytes{0xE1, 0x05}));
  EXPECT_FALSE(decoded.headers[1].combination);
  EXPECT_EQ(Bytes(decoded.headers[1].codes.begin(), decoded.headers[1].codes.end()), (Bytes{0xFF}));
}

}  // namespace
}  // namespace quellmark
