// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/VersionRecord.h"

#include <gtest/gtest.h>

#include "update/KeyboardVersionTexts.h"

namespace quellmark {
namespace {

// Checks how 16 version bytes are gathered from device replies, printed as text and recognised as
// unknown, using for the first two a record with no byte twice, so that a misplaced byte changes
// the result.
const VersionRecord kExample(VersionRecord::Bytes{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                                                  0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});

TEST(VersionRecord, WorkedExample) {
  EXPECT_EQ(FirmwareVersionsText(kExample).English(),
            "Firmware Versions:\nBluetooth-0807060504030201\nMainboard-1817161514131211");
  // Bytes 7 to 4 and then 0 form the first text, 0807060501; bytes 3 to 1 form the second, 040302.
  EXPECT_EQ(KeyboardVersionTexts::From(kExample),
            (KeyboardVersionTexts{"0807060501", "040302", "1817161511", "141312"}));
}

TEST(VersionRecord, BuiltFromTheTwoReplies) {
  DeviceReport first{}, second{};
  for (int i = 0; i < 13; ++i)
    first[4 + i] = kExample.bytes()[i];
  // The first reply carries 13 bytes from offset 4 on, so record bytes 13 to 15 come from the
  // second.
  for (int i = 0; i < 3; ++i)
    second[4 + i] = kExample.bytes()[13 + i];
  EXPECT_EQ(VersionRecord::FromReplies(first, second), kExample);

  // No second reply: the first is used again, so M5..M7 repeat its bytes 4..6.
  const VersionRecord repeated = VersionRecord::FromReplies(first, first);
  EXPECT_EQ(repeated.bytes()[13], 0x01);
  EXPECT_EQ(repeated.bytes()[15], 0x03);
}

TEST(VersionRecord, UnknownOnlyWhenAllFourMarkersAreFF) {
  VersionRecord::Bytes unknown{};
  unknown.fill(0x00);
  for (int index : {0, 7, 8, 15})
    unknown[index] = 0xFF;
  EXPECT_EQ(FirmwareVersionsText(VersionRecord(unknown)).English(), "Firmware Versions:Unknown");

  // All bytes but one marker are FF here: a single FE must be enough to make the record known.
  for (int index : {0, 7, 8, 15}) {
    VersionRecord::Bytes known = unknown;
    known.fill(0xFF);
    known[index] = 0xFE;
    EXPECT_FALSE(VersionRecord(known).IsUnknown()) << index;
    EXPECT_EQ(FirmwareVersionsText(VersionRecord(known)).English().find("Unknown"),
              std::string::npos);
  }
}

}  // namespace
}  // namespace quellmark
