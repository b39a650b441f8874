// SPDX-License-Identifier: GPL-3.0-or-later
#include <numeric>

#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "support/LinkFixture.h"
#include "update/ImageChecksums.h"

namespace quellmark::testing {
namespace {

// Outside every status byte: the answer that did not come.
constexpr int kNoAnswer = 0x100;

// Widens the status byte to int, so that kNoAnswer can stand beside real statuses in one list
// without matching any of them.
int StatusOrNone(const ReplyOrOutcome& answer) {
  return answer.status() ? int{*answer.status()} : kNoAnswer;
}

class VirtualKeyboardTest : public LinkFixture {
 protected:
  void SetUp() override { Connect(); }

  // Sends |image| under |command| framed as the keyboard expects: header, 16-byte data
  // reports, and a block check after every 1024 bytes. Returns the status of every answer.
  std::vector<int> SendImage(std::uint8_t command, const std::vector<std::uint8_t>& image,
                             std::uint32_t corruptBlock = ~0u) {
    return SendImageOn(link, command, image, corruptBlock);
  }

  // Static and given its link, so that a test can also send to a keyboard other than the
  // fixture's. The default corruptBlock, the largest 32-bit number, matches no block of the images
  // used here.
  static std::vector<int> SendImageOn(DeviceLink& on, std::uint8_t command,
                                      const std::vector<std::uint8_t>& image,
                                      std::uint32_t corruptBlock = ~0u) {
    std::vector<int> answers;
    // Held until the last answer, so header, data and checks go out as one exchange.
    auto exchange = on.BeginExchange();
    const ImageSums sums = ComputeImageSums(image);
    DeviceReport header = BuildCommandReport(static_cast<Command>(command));
    // Little-endian fields: size in bytes 2 to 5, byte sum in 6 to 9, word sum in 10 to 13, both
    // sums over the whole image.
    PutLittleEndian32(header, 2, static_cast<std::uint32_t>(image.size()));
    PutLittleEndian32(header, 6, sums.byteSum);
    PutLittleEndian32(header, 10, sums.wordSum);
    // Computed after the fields above are in place, since they change the checksum.
    header[16] = ReportChecksum(header);
    EXPECT_EQ(exchange.SendReport(header), Outcome::kDone);
    answers.push_back(StatusOrNone(exchange.WaitReply()));
    for (std::size_t block = 0; block * 1024 < image.size(); ++block) {
      const std::size_t begin = block * 1024;
      const std::size_t end = std::min(begin + 1024, image.size());
      // Data reports get no answer of their own; the next wait comes after the block check.
      for (std::size_t at = begin; at < end; at += 16) {
        // The last report of an image may carry less: for 1025 bytes, block 1 is a single report
        // with one byte.
        const std::size_t n = std::min<std::size_t>(16, end - at);
        EXPECT_EQ(exchange.SendReport(BuildDataReport({image.data() + at, n})), Outcome::kDone);
      }
      ImageSums blockSums = ComputeImageSums({image.data() + begin, end - begin});
      // The data has gone out intact; only the sum announced for it is off by one.
      if (block == corruptBlock) ++blockSums.byteSum;
      DeviceReport check{};
      check[0] = 0x01;
      PutLittleEndian32(check, 1, blockSums.byteSum);
      PutLittleEndian32(check, 5, blockSums.wordSum);
      EXPECT_EQ(exchange.SendReport(check), Outcome::kDone);
      answers.push_back(StatusOrNone(exchange.WaitReply()));
      // A refused or unanswered block ends the transfer, so its status is the last in the list.
      if (answers.back() != kStatusAccepted) break;
    }
    return answers;
  }

  static std::vector<std::uint8_t> Image(std::size_t size) {
    std::vector<std::uint8_t> image(size);
    for (std::size_t i = 0; i < size; ++i)
      image[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return image;
  }
};

// 1025 is one byte more than a block, which gives three answers: the header, the full block and
// the block of one byte.
TEST_F(VirtualKeyboardTest, ImageArrivesIntactAcrossBlocks) {
  const auto image = Image(1025);
  EXPECT_EQ(SendImage(0x12, image), (std::vector<int>{1, 1, 1}));
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, 0x12);
  EXPECT_EQ(images[0].bytes, image);
  EXPECT_TRUE(images[0].complete);
  EXPECT_TRUE(images[0].sumsMatched);
  // After the image the keyboard takes commands again.
  EXPECT_TRUE(ReadCounter(link));
}

TEST_F(VirtualKeyboardTest, BadOrRefusedBlocksAreRejected) {
  // 3000 bytes make three blocks. The header and block 0 are accepted, block 1 is refused, and
  // block 2 is never sent.
  EXPECT_EQ(SendImage(0x13, Image(3000), /*corruptBlock=*/1), (std::vector<int>{1, 1, 2}));
  keyboard.RejectBlock(0);
  // The sums sent here are right; the refusal comes from RejectBlock alone. The accepted header
  // also shows that a refused transfer does not keep the next one from starting.
  EXPECT_EQ(SendImage(0x14, Image(100)), (std::vector<int>{1, 2}));
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 2u);
  EXPECT_FALSE(images[0].complete);
  EXPECT_FALSE(images[1].sumsMatched);
}

// The demo's keyboard, without the tests' records and faults, checks the sums by itself.
TEST_F(VirtualKeyboardTest, TheKeyboardAloneChecksEveryBlock) {
  // Locals are destroyed in reverse order, so the link goes before the transport and keyboard it
  // was built on.
  VirtualKeyboard plain;
  VirtualTransport plainTransport{plain};
  DeviceLink plainLink{plainTransport, kTimings};
  plainLink.FindDevice();
  ASSERT_TRUE(plainLink.IsConnected());
  EXPECT_EQ(SendImageOn(plainLink, 0x13, Image(3000), /*corruptBlock=*/1),
            (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(SendImageOn(plainLink, 0x12, Image(1025)), (std::vector<int>{1, 1, 1}));
  EXPECT_TRUE(ReadCounter(plainLink));
}

// With size 0 the block loop never runs, so the header's answer is the only one, and the keyboard
// must take the next command at once instead of waiting for data.
TEST_F(VirtualKeyboardTest, EmptyImageIsAcceptedWithoutData) {
  EXPECT_EQ(SendImage(0x12, {}), (std::vector<int>{1}));
  EXPECT_TRUE(ReadCounter(link));
}

TEST_F(VirtualKeyboardTest, ReadinessAndVersions) {
  keyboard.SetNotReadyQueries(2);
  VirtualKeyboard::VersionRecord record;
  // Consecutive values make the bytes differ, so one that lands in the wrong place is noticed.
  std::iota(record.begin(), record.end(), std::uint8_t{0xA0});
  keyboard.SetVersionRecord(record);

  auto exchange = link.BeginExchange();
  std::vector<int> ready;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(SimpleExchange(exchange, BuildCommandReport(Command::kReadiness)));
    ready.push_back(exchange.inReport()[4]);
  }
  // Byte 4 is the readiness flag: the two queries set above answer 0, the third 1.
  EXPECT_EQ(ready, (std::vector<int>{0, 0, 1}));

  ASSERT_TRUE(RequestVersions(exchange));
  ASSERT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  // Copied before the next wait, which replaces the exchange's report with the second reply.
  const DeviceReport first = exchange.inReport();
  ASSERT_EQ(exchange.WaitReply().status(), kStatusAccepted);
  const DeviceReport second = exchange.inReport();
  // The record is split over two replies, both starting at byte 4: the first 13 bytes fill bytes 4
  // to 16 of the first, the rest go into the second.
  EXPECT_TRUE(std::equal(record.begin(), record.begin() + 13, first.begin() + 4));
  EXPECT_TRUE(std::equal(record.begin() + 13, record.end(), second.begin() + 4));
}

TEST_F(VirtualKeyboardTest, BadChecksumIsCountedAndRefused) {
  DeviceReport report = BuildCommandReport(Command::kReadCounter);
  // Flipping all the bits of the checksum byte is certain to change it, while the command itself
  // stays valid.
  report[16] ^= 0xFF;
  auto exchange = link.BeginExchange();
  EXPECT_EQ(SimpleExchange(exchange, report).outcome, Outcome::kRefused);
  EXPECT_EQ(keyboard.ChecksumErrors(), 1);
}

}  // namespace
}  // namespace quellmark::testing
