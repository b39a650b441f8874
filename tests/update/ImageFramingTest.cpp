// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ImageFraming.h"

#include "update/ProgressText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <vector>

namespace quellmark {
namespace {

// Checks how an image is summed and framed into reports, first against literal bytes and then by
// parsing built reports back. Expected reports are written as their leading bytes only: the report
// starts out zeroed, so whatever is not listed stays zero, and the list must not be longer than
// the report. The sums of an image go into both its header and its block check, which is why
// several tests compute them first. The last test covers the percentage text.
DeviceReport Bytes(std::initializer_list<std::uint8_t> head) {
  DeviceReport report{};
  std::copy(head.begin(), head.end(), report.begin());
  return report;
}

const std::vector<std::uint8_t> kExampleImage{0x01, 0x02, 0x03, 0x04, 0x05};

TEST(ImageFraming, WorkedExampleIsByteExact) {
  const ImageSums sums = ComputeImageSums(kExampleImage);
  // The word sum reads the image as little-endian 32-bit words: 0x04030201 plus the lone fifth
  // byte as 0x00000005 gives 0x04030206.
  EXPECT_EQ(sums, (ImageSums{0x0000000F, 0x04030206}));

  const DeviceReport header = BuildImageHeader({Command::kBluetoothFirmware, 5, sums});
  // Size, byte sum and word sum follow the command, low byte first. The last byte adds up all the
  // others: 0x01 + 0x12 + 0x05 + 0x0F + 0x06 + 0x02 + 0x03 + 0x04 = 0x36.
  EXPECT_EQ(header, Bytes({0x01, 0x12, 0x05, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0x06, 0x02,
                           0x03, 0x04, 0x00, 0x00, 0x36}));
  EXPECT_EQ(BuildImageDataReport(kExampleImage),
            Bytes({0x01, 0x01, 0x02, 0x03, 0x04, 0x05}));  // eleven zeros follow
  EXPECT_EQ(BuildBlockCheck(sums),
            Bytes({0x01, 0x0F, 0x00, 0x00, 0x00, 0x06, 0x02, 0x03, 0x04}));  // eight zeros
}

TEST(ImageFraming, EmptyImageHeaderCarriesOnlyTheCommand) {
  EXPECT_EQ(BuildImageHeader({Command::kMainboardFirmware, 0, ComputeImageSums({})}),
            Bytes({0x01, 0x13, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x14}));
}

TEST(ImageFraming, LayoutHeaderOfFourKilobytes) {
  const std::vector<std::uint8_t> image(4096, 0x01);
  const DeviceReport header =
      BuildImageHeader({Command::kLayoutConfig, 4096, ComputeImageSums(image)});
  // byte sum 4096 = 0x1000; word sum 1024 words of 0x01010101 = 0x04040400.
  EXPECT_EQ(header, Bytes({0x01, 0x14, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x04,
                           0x04, 0x04, 0x00, 0x00, 0x25 + 0x10 + 0x04 * 3}));
}

TEST(ImageFraming, SumsOverflowAndFillTheLastWord) {
  // Two words of 0xFFFFFFFF make 0x1FFFFFFFE, of which the low 32 bits are kept.
  EXPECT_EQ(ComputeImageSums(std::vector<std::uint8_t>(8, 0xFF)),
            (ImageSums{8 * 0xFF, 0xFFFFFFFE}));
  // Seven bytes: the second word is 0x00070605.
  EXPECT_EQ(ComputeImageSums(std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7}),
            (ImageSums{28, 0x04030201 + 0x00070605}));
}

TEST(ImageFraming, DataReportIsNeverCut) {
  EXPECT_FALSE(BuildImageDataReport(std::vector<std::uint8_t>(17, 0xAA)));
  EXPECT_FALSE(BuildImageDataReport({}));
  const std::vector<std::uint8_t> full(16, 0xAA);
  const std::optional<DeviceReport> report = BuildImageDataReport(full);
  ASSERT_TRUE(report);
  EXPECT_EQ((*report)[16], 0xAA);  // no checksum byte: the last payload byte
  EXPECT_TRUE(std::ranges::equal(ImageDataPayload(*report), full));
}

TEST(ImageFraming, ParsingUndoesBuilding) {
  const ImageHeader header{Command::kLayoutConfig, 0x01020304, {0xA1B2C3D4, 0x11223344}};
  EXPECT_EQ(ParseImageHeader(BuildImageHeader(header)), header);
  EXPECT_EQ(ParseBlockCheck(BuildBlockCheck(header.sums)), header.sums);

  DeviceReport damaged = BuildImageHeader(header);
  // Changes a size byte but not the checksum.
  ++damaged[3];
  EXPECT_FALSE(ParseImageHeader(damaged));
  DeviceReport notAnImage = BuildImageHeader(header);
  notAnImage[1] = 0x11;
  // The checksum is moved along with the command, so only the command 0x11 itself can cause the
  // refusal.
  notAnImage[16] = static_cast<std::uint8_t>(notAnImage[16] - 0x14 + 0x11);
  EXPECT_FALSE(ParseImageHeader(notAnImage));
}

TEST(ImageFraming, BlocksOfAnImage) {
  EXPECT_EQ(ImageBlockSizeAt(0, 20), 20u);
  EXPECT_EQ(ImageBlockSizeAt(0, 1025), 1024u);
  EXPECT_EQ(ImageBlockSizeAt(1024, 1025), 1u);
  // An offset at the end of the image gives 0, not another block.
  EXPECT_EQ(ImageBlockSizeAt(1024, 1024), 0u);
}

TEST(ProgressText, SinglePrecisionWithTwoDecimals) {
  EXPECT_EQ(ProgressText(16, 20), "80.00%");
  EXPECT_EQ(ProgressText(20, 20), "100.00%");
  EXPECT_EQ(ProgressText(1, 3), "33.33%");
  // Nothing to send counts as finished, so a zero total gives a number.
  EXPECT_EQ(ProgressText(0, 0), "100.00%");
}

}  // namespace
}  // namespace quellmark
