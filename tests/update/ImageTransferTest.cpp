// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/ImageTransfer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EnglishText.h"
#include "support/LinkFixture.h"
#include "support/TempFolder.h"
#include "update/ImageFraming.h"
#include "update/MemoryImageSource.h"

namespace quellmark::testing {
namespace {

// Sends images over a link to a simulated keyboard and checks both how the transfer ended and what
// the keyboard recorded. A transfer is one header, whose acceptance is awaited, then data reports
// of up to 16 image bytes, with a block check and its answer after each 1024 bytes and after a
// shorter last block. Faults are set before sending, because the transfer runs to its end inside
// the call. Connect() has to come first, except where the missing connection is the point. The
// last tests build outcomes by hand and check only their wording.
class ImageTransferTest : public LinkFixture {
 protected:
  // Limits the wait for a block check's answer, so that a silent keyboard costs a test less than
  // half a second. The header's answer has a limit of its own, the 150 ms named in its
  // description.
  static constexpr TransferTimings kShortLimit{std::chrono::milliseconds(400)};

  // The source can be a local because the transfer is over when the call returns. A default stop
  // token has no stop source behind it, so such a transfer is never asked to stop.
  TransferOutcome Send(const std::vector<std::uint8_t>& image,
                       Command command = Command::kBluetoothFirmware,
                       const TransferProgress& progress = {}, std::stop_token stop = {}) {
    MemoryImageSource source(image);
    return TransferImage(link, command, source, progress, stop, kShortLimit);
  }

  // What the keyboard received under the one image it was sent, checked against |image|.
  void ExpectArrivedIntact(const std::vector<std::uint8_t>& image) {
    const auto images = keyboard.ReceivedImages();
    // Guards the indexing below. A failed ASSERT leaves only this helper; the calling test goes
    // on.
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].bytes, image);
    EXPECT_TRUE(images[0].complete);
    EXPECT_TRUE(images[0].sumsMatched);
  }
};

TEST_F(ImageTransferTest, WorkedExampleGoesOutAsTheLiteralReports) {
  Connect();
  const std::vector<std::uint8_t> image{1, 2, 3, 4, 5};
  const TransferOutcome outcome = Send(image);
  EXPECT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);

  // Pinned to literals so that a sum wrong on both sides cannot pass.
  const std::vector<DeviceReport> sent = keyboard.ReceivedReports();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], (DeviceReport{1, 0x12, 5, 0, 0, 0, 0x0F, 0, 0, 0, 6, 2, 3, 4, 0, 0, 0x36}));
  EXPECT_EQ(sent[1], (DeviceReport{1, 1, 2, 3, 4, 5}));
  // A block check holds just the two sums after the report ID: no command, no size and no checksum
  // byte.
  EXPECT_EQ(sent[2], (DeviceReport{1, 0x0F, 0, 0, 0, 6, 2, 3, 4}));
  ExpectArrivedIntact(image);
}

// Data reports are the size divided by 16 and block checks the size divided by 1024, both rounded
// up. For 3079 bytes that is 193 and 4: three full blocks of 64 reports, then one report with 7
// bytes and a check of its own.
struct SizeCase {
  std::size_t size;
  std::size_t dataReports;
  std::size_t blockChecks;
};

class ImageSizes : public ImageTransferTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(ImageSizes, ArriveIntactWithOneCheckPerBlock) {
  Connect();
  const SizeCase c = GetParam();
  const std::vector<std::uint8_t> image = PatternImage(c.size);
  std::vector<std::uint64_t> progress;
  const TransferOutcome outcome =
      Send(image, Command::kMainboardFirmware, [&](std::uint64_t sent, std::uint64_t total) {
        EXPECT_EQ(total, c.size);
        progress.push_back(sent);
      });
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);
  ExpectArrivedIntact(image);
  EXPECT_EQ(keyboard.ReceivedReports().size(), 1 + c.dataReports + c.blockChecks);
  // Progress comes once per data report, not for the header or the checks. The ASSERT also keeps
  // back() away from an empty list.
  ASSERT_EQ(progress.size(), c.dataReports);
  EXPECT_EQ(progress.back(), c.size);
}

// 1024 ends exactly on a block edge and must not bring an empty second block, while 1025 needs a
// second block for a single byte.
INSTANTIATE_TEST_SUITE_P(Table, ImageSizes,
                         ::testing::Values(SizeCase{20, 2, 1}, SizeCase{1024, 64, 1},
                                           SizeCase{1025, 65, 2}, SizeCase{3 * 1024 + 7, 193, 4}));

TEST_F(ImageTransferTest, TwentyBytesReportEightyThenHundredPercent) {
  Connect();
  std::vector<std::uint64_t> progress;
  Send(PatternImage(20), Command::kBluetoothFirmware,
       [&](std::uint64_t sent, std::uint64_t) { progress.push_back(sent); });
  // The second report holds only 4 image bytes, so progress ends at 20 and not at 32: the zeros
  // that fill the report do not count.
  EXPECT_EQ(progress, (std::vector<std::uint64_t>{16, 20}));
  // The second block check carries the sums of the one byte of a 1025-byte image.
  keyboard.ClearRecords();
  const std::vector<std::uint8_t> image = PatternImage(1025);
  ASSERT_TRUE(Send(image).Completed());
  const std::vector<DeviceReport> sent = keyboard.ReceivedReports();
  EXPECT_EQ(sent[66], (DeviceReport{1, image[1024]}));  // after 64 reports and a check
  EXPECT_EQ(sent.back(), BuildBlockCheck(ComputeImageSums(std::vector{image[1024]})));
}

TEST_F(ImageTransferTest, RejectedBlockEndsTheTransfer) {
  Connect();
  // Blocks count from 0, so this is the second one. By its rejection 2048 bytes have gone in 128
  // data reports, plus the header and two checks; the remaining 952 bytes stay unsent.
  keyboard.RejectBlock(1);
  const TransferOutcome outcome = Send(PatternImage(3000));
  EXPECT_EQ(outcome.cause, TransferFault::kBlockRejected);
  EXPECT_EQ(outcome.where.block, 1);
  EXPECT_EQ(outcome.where.bytesSent, 2048u);
  EXPECT_EQ(keyboard.ReceivedReports().size(), 1 + 128 + 2u);
  EXPECT_FALSE(keyboard.ReceivedImages()[0].complete);
}

TEST_F(ImageTransferTest, StrayAnswerBeforeTheCheckIsNotTheBlocksAnswer) {
  Connect();
  // This answer comes before the block's check has gone out. Taking it for the block's answer
  // would miss the rejection that follows, so the expected cause shows that the later answer
  // decided.
  keyboard.SendStrayAnswerInBlock(0);
  keyboard.RejectBlock(0);
  EXPECT_EQ(Send(PatternImage(1024)).cause, TransferFault::kBlockRejected);
}

TEST_F(ImageTransferTest, AnswersOfAnotherTypeAreWaitedPast) {
  Connect();
  // The image goes out as kBluetoothFirmware, so an answer that carries the layout command belongs
  // to something else. The rejection behind it must still be found.
  keyboard.PrecedeBlockAnswers(CodeOf(Command::kLayoutConfig));
  keyboard.RejectBlock(0);
  EXPECT_EQ(Send(PatternImage(100)).cause, TransferFault::kBlockRejected);

  keyboard.ClearFaults();
  // The other direction: with no rejection, foreign answers ahead of the real ones must not make
  // either of the two blocks fail.
  keyboard.PrecedeBlockAnswers(CodeOf(Command::kMainboardFirmware));
  EXPECT_TRUE(Send(PatternImage(2048)).Completed());
}

TEST_F(ImageTransferTest, SilenceOnABlockCheckEndsAfterTheLimit) {
  Connect();
  keyboard.SilenceBlockChecks(true);
  // 1500 bytes make two blocks. The first check stays unanswered, so the transfer ends in block 0.
  const TransferOutcome outcome = Send(PatternImage(1500));
  EXPECT_EQ(outcome.cause, Outcome::kNoReply);
  EXPECT_EQ(outcome.where.phase, EndPhase::kBlockCheck);
  EXPECT_EQ(outcome.where.block, 0);
}

TEST_F(ImageTransferTest, UnplugInTheMiddleEndsAtOnce) {
  Connect();
  // The first block check would be report 66, after the header and 64 data reports, so the
  // unplugging falls among the data of block 0 and not into a wait for an answer.
  keyboard.UnplugAfterReports(40);
  const TransferOutcome outcome = Send(PatternImage(4096));
  // Whether the failed write or the failed read is seen first is the system's choice.
  EXPECT_THAT(outcome.cause, ::testing::AnyOf(Outcome::kConnectionLost, Outcome::kNotSent));
  EXPECT_LT(outcome.where.bytesSent, 4096u);
}

TEST_F(ImageTransferTest, UnplugWhileWaitingForABlockAnswer) {
  Connect();
  keyboard.SilenceBlockChecks(true);
  keyboard.UnplugAfterReports(1 + 64 + 1);  // header, block 0, its check
  const std::vector<std::uint8_t> image = PatternImage(2048);
  MemoryImageSource source(image);
  // With the limit far away, only the disconnection can end the wait.
  const TransferOutcome outcome = TransferImage(link, Command::kBluetoothFirmware, source, {}, {},
                                                TransferTimings{std::chrono::hours(1)});
  EXPECT_EQ(outcome.cause, Outcome::kConnectionLost);
}

// Whatever comes in place of the header's acceptance ends the transfer quietly (no message box)
// after the header alone, and the line says what came.
TEST_F(ImageTransferTest, HeaderNotAcceptedSendsNothingMoreAndSaysWhatCame) {
  using Fault = TestKeyboard::Fault;
  struct Case {
    Fault fault;
    EndCause cause;
    std::string description;
  };
  // A late reply must end just like a missing one: the wait is already over when it comes, so both
  // cases expect the same cause and the same line.
  const Case cases[] = {
      {Fault::kStatusZero, Outcome::kRefused,
       "the keyboard did not accept the image header (status 0); nothing was sent"},
      {Fault::kForeignReportId, Outcome::kForeignReply,
       "the keyboard answered the image header with report ID 0x02 instead of 0x01; nothing was "
       "sent"},
      {Fault::kNoReply, Outcome::kNoReply,
       "no answer to the image header within 150 ms; nothing was sent"},
      {Fault::kLateReply, Outcome::kNoReply,
       "no answer to the image header within 150 ms; nothing was sent"},
  };
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    // Each round starts with empty records, so that the single report expected below is this
    // round's header.
    keyboard.ClearRecords();
    keyboard.SetFault(CodeOf(Command::kBluetoothFirmware), c.fault);
    const TransferOutcome outcome = Send(PatternImage(100));
    EXPECT_EQ(outcome.cause, c.cause);
    EXPECT_EQ(outcome.where.phase, EndPhase::kHeader);
    EXPECT_EQ(DescribeOutcome(outcome).English(), c.description);
    EXPECT_EQ(EnglishOf(OutcomeMessage(outcome.cause)), std::nullopt);
    EXPECT_EQ(keyboard.ReceivedReports().size(), 1u);
  }
}

TEST_F(ImageTransferTest, EmptyImageStopsAfterTheHeader) {
  Connect();
  const TransferOutcome outcome = Send({});
  EXPECT_EQ(outcome.cause, TransferFault::kEmptyImage);
  EXPECT_EQ(EnglishOf(OutcomeMessage(outcome.cause)), "Read file error");
  // The header did go out and was accepted: the line must not say that nothing was sent.
  EXPECT_EQ(DescribeOutcome(outcome).English(),
            "the image is empty: the keyboard accepted its header, and there were no bytes to "
            "send after it");
  // Size and both sums are zero, which leaves 0x01 + 0x12 = 0x13 as the checksum. No block check
  // follows, as there is no block.
  EXPECT_EQ(keyboard.ReceivedReports(),
            (std::vector<DeviceReport>{{1, 0x12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x13}}));
}

TEST_F(ImageTransferTest, NotConnectedSendsNothing) {
  // Connect() was not called, so the link has no device and the transfer ends before its header.
  EXPECT_EQ(Send(PatternImage(100)).cause, Outcome::kNotFound);
  EXPECT_TRUE(log.Contains("Can't find device!"));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(ImageTransferTest, StopRequestEndsBetweenReports) {
  Connect();
  std::stop_source stop;
  const TransferOutcome outcome = Send(
      PatternImage(4096), Command::kBluetoothFirmware,
      [&](std::uint64_t sent, std::uint64_t) {
        // 160 bytes are ten full data reports. The request is noticed before the eleventh, so the
        // keyboard has the header and ten reports, and no check because block 0 is not full yet.
        if (sent == 160) stop.request_stop();
      },
      stop.get_token());
  EXPECT_EQ(outcome.cause, Outcome::kStopped);
  EXPECT_EQ(outcome.where.bytesSent, 160u);
  EXPECT_EQ(keyboard.ReceivedReports().size(), 1 + 10u);
}

TEST_F(ImageTransferTest, StopRequestEndsABlockAnswerWait) {
  Connect();
  keyboard.SilenceBlockChecks(true);
  std::stop_source stop;
  // Declared after |stop|, so the thread is joined before the stop source it refers to is
  // destroyed.
  std::jthread stopper([&] {
    // For 20 bytes these are the header, two data reports and the check. After them only the
    // silenced answer is outstanding, so the stop falls into that wait.
    keyboard.WaitForReports(1 + 2 + 1, kPatience);
    stop.request_stop();
  });
  const std::vector<std::uint8_t> image = PatternImage(20);
  MemoryImageSource source(image);
  // With a limit of an hour, a stop that did not interrupt the wait would leave the test hanging
  // instead of passing as a timeout.
  const TransferOutcome outcome =
      TransferImage(link, Command::kBluetoothFirmware, source, {}, stop.get_token(),
                    TransferTimings{std::chrono::hours(1)});
  EXPECT_EQ(outcome.cause, Outcome::kStopped);
}

TEST(TransferOutcome, DescriptionsNameTheBlockAndMessagesFollowTheEnd) {
  // |where| holds the phase, the block, the bytes sent and the image's size. The block is counted
  // from 0 here but from 1 in the text, so 2 reads as "block 3"; 3072 bytes are exactly three
  // blocks.
  TransferOutcome rejected{
      TransferFault::kBlockRejected, {EndPhase::kBlockCheck, 2, 3072, 8192}, ""};
  EXPECT_EQ(DescribeOutcome(rejected).English(),
            "the keyboard rejected block 3 after 3072 of 8192 bytes");
  EXPECT_EQ(EnglishOf(OutcomeMessage(TransferFault::kBlockRejected)),
            "Program error. Please try again!");
  EXPECT_EQ(EnglishOf(OutcomeMessage(TransferFault::kFileUnreadable)), "Read file error");
  // Not every failure has a message: a refusal yields none, and only the description tells of it.
  EXPECT_EQ(EnglishOf(OutcomeMessage(Outcome::kRefused)), std::nullopt);
}

// An end before the first image byte says whether the header had gone out.
TEST(TransferOutcome, AnEndBeforeTheFirstImageByteSaysWhetherTheHeaderWent) {
  struct Case {
    EndCause cause;
    EndPhase phase;
    const char* said;
  };
  const Case cases[] = {
      {Outcome::kConnectionLost, EndPhase::kBeforeSending,
       "the keyboard was disconnected; nothing was sent"},
      {Outcome::kConnectionLost, EndPhase::kHeader,
       "the keyboard was disconnected during the image header's exchange; no image data was sent"},
      {Outcome::kConnectionLost, EndPhase::kData,
       "the keyboard was disconnected after the image header; no image data was sent"},
      {Outcome::kStopped, EndPhase::kHeader,
       "stopped during the image header's exchange; no image data was sent"},
      {Outcome::kStopped, EndPhase::kData,
       "stopped after the image header; no image data was sent"},
      // A header that could not be written went nowhere.
      {Outcome::kNotSent, EndPhase::kHeader, "a report could not be sent; nothing was sent"},
      {Outcome::kNotSent, EndPhase::kData,
       "a report could not be sent after the image header; no image data was sent"},
  };
  for (const Case& c : cases) {
    // The block is -1 until data begins and 0 from then on. The sent count is 0 in all cases, so
    // the text has to be chosen by cause and phase.
    const TransferOutcome outcome{
        c.cause, {c.phase, c.phase == EndPhase::kData ? 0 : -1, 0, 4096}, ""};
    EXPECT_EQ(DescribeOutcome(outcome).English(), c.said);
  }
}

}  // namespace
}  // namespace quellmark::testing
