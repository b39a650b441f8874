// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "layout/KeyRecord.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutDocument.h"
#include "support/LayoutEditorFixture.h"

namespace quellmark {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a layout configuration image in document_ and checks its 112 key records as raw bytes and
// through the decoder. A record exists twice: as a struct in document_.records, which
// RefreshKeyRecords updates for a layout, and as 10 packed bytes in document_.image from offset
// 64, which StoreKeyRecords writes. RecordBytes reads the packed form by record number and
// RecordOf the struct by slot, so a test that changes the layout has to store before it looks at
// the bytes.
class KeyRecordsTest : public testing::LayoutEditorTest {
 protected:
  Bytes RecordBytes(int record) const { return ImageBytes(64 + 10 * record, 10); }
  const KeyRecord& RecordOf(KeySlot slot) const { return document_.records.OfSlot(slot); }
};

TEST_F(KeyRecordsTest, FreshImageHeaderAndEmptyDataArea) {
  BuildLayoutConfigImage(document_);
  // The first four bytes are 0xABCD1234, low byte first. Byte 6 counts the assigned keys, none in
  // a fresh image.
  EXPECT_EQ(ImageBytes(0, 7), (Bytes{0x34, 0x12, 0xCD, 0xAB, 0x08, 0x68, 0x00}));
  EXPECT_TRUE(AllZero(7, 57));
  EXPECT_TRUE(AllZero(1184, 4096 - 1184));
}

TEST_F(KeyRecordsTest, BuiltRecordsByteForByte) {
  BuildLayoutConfigImage(document_);
  // Record 0 is slot 72 (Fn), record 8 slot 0 (Esc), record 111 the marker.
  EXPECT_EQ(RecordBytes(0), (Bytes{0x01, 0x08, 0x41, 0x12, 0x08, 0x09, 0x4A, 0x14, 0x1F, 0x0B}));
  // After panel and code come left, top, right and bottom, low byte first: 0x0052 = 82, 0, 0x01D1
  // = 465 and 0x01A6 = 422.
  EXPECT_EQ(RecordBytes(8), (Bytes{0x01, 0x29, 0x52, 0x00, 0x00, 0x00, 0xD1, 0x01, 0xA6, 0x01}));
  EXPECT_EQ(RecordBytes(111), (Bytes{0x02, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00}));
  const KeyRecord decoded =
      DecodeKeyRecord(std::span<const std::uint8_t, 10>(&document_.image[64], 10));
  EXPECT_EQ(decoded, document_.records.keyRecords[0]);
}

TEST_F(KeyRecordsTest, RecordOrderPutsVendorFunctionsFirst) {
  BuildLayoutConfigImage(document_);
  // The pairs sit where the numbering shifts: slots 0-71 are stored 8 records later, 73 and 74 7
  // later, and from 82 on slot and record are equal.
  const std::pair<KeySlot, int> slotRecord[] = {{72, 0},  {75, 1},  {81, 7},  {0, 8},    {71, 79},
                                                {73, 80}, {74, 81}, {82, 82}, {111, 111}};
  for (auto [slot, record] : slotRecord)
    EXPECT_EQ(document_.records.slotRecord[slot], record) << "slot " << slot;
  // Vendor functions are stored less 0xB0, on the main field up to slot 77.
  EXPECT_EQ(RecordOf(77).code, 0x01);
  EXPECT_EQ(RecordOf(77).panel, 1);
  EXPECT_EQ(RecordOf(78).code, 0x05);
  EXPECT_EQ(RecordOf(78).panel, 2);
  EXPECT_EQ(SlotOfRecord(80), 73);
}

TEST_F(KeyRecordsTest, ShiftEdgesFollowTheLayout) {
  BuildLayoutConfigImage(document_);
  struct Case {
    const char16_t* layout;
    int shiftRight, leftOfZLeft;
  };
  // Slots 54 and 55 share an edge. At 1005 the key left of Z shrinks to 1005-1006, one unit wide;
  // at 582 it is a full key. Alternating the layouts shows that a refresh moves the edge both
  // ways.
  for (const Case& c : {Case{u"USA", 1005, 1005}, Case{u"UK", 582, 582},
                        Case{u"Hebrew", 1005, 1005}, Case{u"Germany_V1", 582, 582}}) {
    RefreshKeyRecords(document_, LayoutNamed(c.layout));
    StoreKeyRecords(document_.records, document_.image);
    const KeyRecord shift =
        DecodeKeyRecord(std::span<const std::uint8_t, 10>(&document_.image[64 + 10 * 62], 10));
    const KeyRecord leftOfZ =
        DecodeKeyRecord(std::span<const std::uint8_t, 10>(&document_.image[64 + 10 * 63], 10));
    EXPECT_EQ(shift.code, 0xE1);
    EXPECT_EQ(shift.left, 82);
    EXPECT_EQ(shift.right, c.shiftRight);
    EXPECT_EQ(leftOfZ.code, 0x64);
    EXPECT_EQ(leftOfZ.left, c.leftOfZLeft);
    EXPECT_EQ(leftOfZ.right, 1006);
  }
}

TEST_F(KeyRecordsTest, GermanLayoutsSendTheirNavigationUsages) {
  BuildLayoutConfigImage(document_);
  RefreshKeyRecords(document_, LayoutNamed(u"Germany_V1"));
  EXPECT_EQ(CodeOfSlot(document_.records, 83), 0x47);
  EXPECT_EQ(CodeOfSlot(document_.records, 96), 0x4D);
  EXPECT_EQ(KeyOfCode(document_.records, 0x47), 83);
  RefreshKeyRecords(document_, LayoutNamed(u"Germany_V2"));
  EXPECT_EQ(CodeOfSlot(document_.records, 83), 0x53);
  EXPECT_EQ(CodeOfSlot(document_.records, 96), 0x47);
  EXPECT_EQ(KeyOfCode(document_.records, 0x47), 96);
}

TEST_F(KeyRecordsTest, StoreCopiesOnlyTheRecords) {
  BuildLayoutConfigImage(document_);
  // Bytes 6 and 1184 lie on either side of the record area, 64 to 1183, so a store that writes too
  // much there would be noticed.
  document_.image[6] = 3;
  document_.image[1184] = 0x77;
  RefreshKeyRecords(document_, LayoutNamed(u"Germany_V1"));
  EXPECT_EQ(RecordBytes(83)[1], 0x53);  // not stored yet
  StoreKeyRecords(document_.records, document_.image);
  EXPECT_EQ(RecordBytes(83)[1], 0x47);
  EXPECT_EQ(document_.image[6], 3);
  EXPECT_EQ(document_.image[1184], 0x77);
}

TEST_F(KeyRecordsTest, KeyOfCodeSkipsVendorFunctions) {
  BuildLayoutConfigImage(document_);
  RefreshKeyRecords(document_, LayoutNamed(u"USA"));
  // 0x04-0x08 are the letters A-E and also the stored codes of five vendor functions.
  EXPECT_EQ(KeyOfCode(document_.records, 0x04), 42);
  // Fn also stores 0x08 (0xB8 less 0xB0), and in record 0, ahead of slot 30 in record 38. A plain
  // search in record order would return 72.
  EXPECT_EQ(KeyOfCode(document_.records, 0x08), 30);
  EXPECT_EQ(KeyOfCode(document_.records, 0x01), std::nullopt);  // slot 77 only
  EXPECT_EQ(RemappedKeyOfCode(document_.records, 0x01), 77);
  EXPECT_EQ(KeyOfCode(document_.records, 0xFF), 111);
  EXPECT_EQ(KeyOfCode(document_.records, 0x32), std::nullopt);  // usage in no slot
}

}  // namespace
}  // namespace quellmark
