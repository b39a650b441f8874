// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/ReplyLayouts.h"

#include <gtest/gtest.h>

#include <limits>

namespace quellmark {
namespace {

TEST(ReplyLayouts, CounterReplyCarriesASignedLittleEndianCount) {
  const DeviceReport thousand{0x01, 0x02, 0x01, 0x00, 0xE8, 0x03, 0x00, 0x00};
  EXPECT_EQ(BuildCounterReply(1000), thousand);
  EXPECT_EQ(ParseCounterReply(thousand), 1000);
  EXPECT_EQ(ParseCounterReply(DeviceReport{0x01, 0x02, 0x01, 0x00, 0x18, 0xFC, 0xFF, 0xFF}), -1000);
  for (const std::int32_t count :
       {0, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()}) {
    EXPECT_EQ(ParseCounterReply(BuildCounterReply(count)), count);
  }
  // Any command may be answered by one; the report ID does not decide what it is.
  EXPECT_TRUE(IsCounterReply(DeviceReport{0x02, 0x02}));
  EXPECT_FALSE(IsCounterReply(DeviceReport{0x01, 0x03, 0x01, 0x00, 0xE8}));
}

TEST(ReplyLayouts, ReadinessIsByteFour) {
  EXPECT_EQ(BuildReadinessReply(true), (DeviceReport{0x01, 0x10, 0x01, 0x00, 0x01}));
  EXPECT_EQ(BuildReadinessReply(false), (DeviceReport{0x01, 0x10, 0x01}));
  EXPECT_TRUE(ParseReadinessReply(DeviceReport{0x01, 0x10, 0x01, 0x00, 0x80}));
  // Bytes other than byte 4 say nothing about readiness.
  DeviceReport notReady{0x01, 0x10, 0x01, 0xFF, 0x00};
  notReady[5] = notReady[16] = 0xFF;
  EXPECT_FALSE(ParseReadinessReply(notReady));
}

TEST(ReplyLayouts, VersionRecordSplitsThirteenAndThree) {
  const VersionBytes versions{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                              0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
  const DeviceReport first{0x01, 0x11, 0x01, 0x00, 0x01, 0x02, 0x03, 0x04, 0x05,
                           0x06, 0x07, 0x08, 0x11, 0x12, 0x13, 0x14, 0x15};
  const DeviceReport second{0x01, 0x11, 0x01, 0x00, 0x16, 0x17, 0x18};
  EXPECT_EQ(BuildVersionReplies(versions), (std::array<DeviceReport, 2>{first, second}));
  EXPECT_EQ(ParseVersionReplies(first, second), versions);
  // Bytes 7..16 of the second reply are not part of the record.
  DeviceReport noisy = second;
  noisy[7] = noisy[16] = 0xEE;
  EXPECT_EQ(ParseVersionReplies(first, noisy), versions);
}

}  // namespace
}  // namespace quellmark
