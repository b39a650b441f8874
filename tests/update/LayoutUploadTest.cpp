// SPDX-License-Identifier: GPL-3.0-or-later
#include "update/LayoutUpload.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/LinkFixture.h"
#include "support/NodeNamedTransport.h"
#include "support/OtherProgramsTransfer.h"
#include "support/TempFolder.h"

namespace quellmark::testing {
namespace {

// Uploads a 4096-byte layout image and compares two results: what the keyboard received, and what
// stands in layout_config.bin afterwards. The upload writes the file, sends the name under 0x15 if
// there is one, and then transfers the image under 0x14. A file that cannot be written stops the
// upload before the first report, whereas a keyboard that is absent, busy or rejecting still
// leaves the new file behind. Tests that must prove a rewrite therefore put different content
// there first.
class LayoutUploadTest : public LinkFixture {
 protected:
  // An empty |name| leaves out the name exchange, and an empty |where| selects the test's own
  // folder. first<4096>() gives a span of fixed length, so |image| must hold at least 4096 bytes.
  TransferOutcome Upload(const DeviceName& name = {},
                         const std::filesystem::path& where = std::filesystem::path()) {
    return UploadLayoutConfiguration(link, name, std::span(image).first<4096>(),
                                     TransferFolders{where.empty() ? folder.path() : where}, {}, {},
                                     TransferTimings{std::chrono::milliseconds(400)});
  }
  int Count(std::uint8_t command) const {
    return static_cast<int>(std::ranges::count(keyboard.ReceivedCommands(), command));
  }

  // Tests that plant an older file build it with 77 in place of 5, so that a file left unwritten
  // differs from this image.
  std::vector<std::uint8_t> image = PatternImage(4096, 5);
  TempFolder folder;
};

TEST_F(LayoutUploadTest, WithoutANameOnlyTheImageGoes) {
  Connect();
  const TransferOutcome outcome = Upload();
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);
  EXPECT_EQ(Count(0x15), 0);
  // Data reports and block checks do not appear among the commands, so a whole image shows up as a
  // single 0x14.
  EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{0x14}));
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].bytes, image);
  EXPECT_TRUE(images[0].sumsMatched);
  // Header, 256 data reports, 4 block checks.
  EXPECT_EQ(keyboard.ReceivedReports().size(), 261u);
  EXPECT_EQ(TempFolder::Read(folder / "layout_config.bin"), image);
}

TEST_F(LayoutUploadTest, NameGoesFirst) {
  Connect();
  const DeviceName name{'Q', 'm'};
  ASSERT_TRUE(Upload(name).Completed());
  // The order matters, not just the presence of both: the name's command has to come before the
  // image's header.
  EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{0x15, 0x14}));
  EXPECT_EQ(keyboard.ReceivedNames(), (std::vector<DeviceName>{name}));
}

TEST_F(LayoutUploadTest, ANameAnswerWithAnotherReportIdIsPassedOver) {
  Connect();
  // Every answer to the name's two reports comes twice, first with report ID 0x02.
  keyboard.SetFault(0x15, TestKeyboard::Fault::kForeignCopyFirst);
  const DeviceName name{'Q', 'm'};
  const TransferOutcome outcome = Upload(name);
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);
  EXPECT_EQ(keyboard.ReceivedNames(), (std::vector<DeviceName>{name}));
  // The doubled answers must not disturb what follows either: the image still arrives once, with
  // matching sums.
  ASSERT_EQ(keyboard.ReceivedImages().size(), 1u);
  EXPECT_TRUE(keyboard.ReceivedImages()[0].sumsMatched);
}

// A keyboard that did not take the name may still wait for its data: the header would become
// the name. Nothing of the layout goes; the file is written all the same.
TEST_F(LayoutUploadTest, AFailedNameExchangeSendsNoHeader) {
  using Fault = TestKeyboard::Fault;
  for (const Fault fault : {Fault::kNoReply, Fault::kStatusZero, Fault::kForeignReportId}) {
    Connect();
    keyboard.ClearRecords();
    keyboard.SetFault(0x15, fault);
    // Planted anew in each round. Otherwise the file written in the round before would already
    // match, and a missing write would go unnoticed.
    folder.Write("layout_config.bin", PatternImage(4096, 77));
    const TransferOutcome outcome = Upload(DeviceName{'Q'});
    EXPECT_EQ(outcome.cause, TransferFault::kNameNotSet) << static_cast<int>(fault);
    // |detail| names the step that failed; the described line puts its own sentence first and
    // opens a parenthesis after it.
    EXPECT_TRUE(outcome.detail.starts_with("set the device name: ")) << outcome.detail;
    EXPECT_TRUE(DescribeOutcome(outcome).English().starts_with(
        "the keyboard did not take the USB name; nothing of the layout was sent ("));
    EXPECT_EQ(Count(0x14), 0) << static_cast<int>(fault);
    EXPECT_TRUE(keyboard.ReceivedImages().empty());
    EXPECT_EQ(TempFolder::Read(folder / "layout_config.bin"), image);
    keyboard.ClearFaults();
  }
}

TEST_F(LayoutUploadTest, AnUnplugAtTheHeaderSaysTheHeaderWent) {
  Connect();
  // Without a name the header is the very first report, so the keyboard goes away right after
  // receiving it.
  keyboard.UnplugAfterReports(1);
  const TransferOutcome outcome = Upload();
  EXPECT_EQ(outcome.cause, Outcome::kConnectionLost);
  EXPECT_EQ(outcome.where.phase, EndPhase::kHeader);
  EXPECT_EQ(DescribeOutcome(outcome).English(),
            "the keyboard was disconnected during the image header's exchange; no image data was "
            "sent");
}

TEST_F(LayoutUploadTest, FileIsRewrittenEvenWithoutAKeyboard) {
  folder.Write("layout_config.bin", PatternImage(4096, 77));
  EXPECT_EQ(Upload().cause, Outcome::kNotFound);
  EXPECT_EQ(TempFolder::Read(folder / "layout_config.bin"), image);
  // Nothing else may remain in the folder, such as a temporary file from the rewriting.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"layout_config.bin"}));
}

TEST_F(LayoutUploadTest, RefusedBecauseAnotherTransferHoldsTheKeyboardTheFileIsStillWritten) {
  TempFolder nodes;
  const std::string node = nodes.Write("hidraw0", {}).string();
  // The link's transport and the other holder below are given the same path, so both lay claim to
  // one keyboard.
  NodeNamedTransport named(transport, node);
  DeviceLink onNode(named, kTimings);
  onNode.FindDevice();
  ASSERT_TRUE(onNode.IsOpen());
  OtherProgramsTransfer other(node);
  // Without this hold the upload would meet no rival, and kBusy could not be expected.
  ASSERT_TRUE(other.Holds());
  folder.Write("layout_config.bin", PatternImage(4096, 77));
  const TransferOutcome outcome =
      UploadLayoutConfiguration(onNode, DeviceName{'Q'}, std::span(image).first<4096>(),
                                TransferFolders{folder.path()}, {}, {});
  EXPECT_EQ(outcome.cause, TransferFault::kBusy);
  EXPECT_EQ(TempFolder::Read(folder / "layout_config.bin"), image);
  // The call passes a name as well, so this also shows that the busy keyboard is noticed before
  // the name exchange and not just before the header.
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(LayoutUploadTest, OnlyLayoutAnswersCount) {
  Connect();
  keyboard.SilenceBlockChecks(true);
  // 0x12 is not the layout's command. If such an answer counted, the upload would not end in
  // kNoReply at the block check.
  keyboard.PrecedeBlockAnswers(0x12);
  const TransferOutcome outcome = Upload();
  EXPECT_EQ(outcome.cause, Outcome::kNoReply);
  EXPECT_EQ(outcome.where.phase, EndPhase::kBlockCheck);
}

TEST_F(LayoutUploadTest, FailedWriteIsReportedAndNothingIsSent) {
  Connect();
  // The parent folder "missing" does not exist and is not created, which makes the write fail
  // although the keyboard is connected.
  const TransferOutcome outcome = Upload({}, folder / "missing" / "folder");
  EXPECT_EQ(outcome.cause, TransferFault::kLayoutNotWritten);
  EXPECT_FALSE(outcome.detail.empty());
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(LayoutUploadTest, RejectedBlockKeepsTheFile) {
  Connect();
  keyboard.RejectBlock(2);
  const TransferOutcome outcome = Upload();
  EXPECT_EQ(outcome.cause, TransferFault::kBlockRejected);
  EXPECT_EQ(outcome.where.block, 2);
  // The third block was refused, so the keyboard lacks part of the image, yet the file keeps all
  // 4096 bytes.
  EXPECT_EQ(TempFolder::Read(folder / "layout_config.bin"), image);
}

}  // namespace
}  // namespace quellmark::testing
