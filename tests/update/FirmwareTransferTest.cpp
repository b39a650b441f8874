#include "update/FirmwareTransfer.h"

#include "device/OperationBusy.h"
#include "update/FirmwareUpdate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/LinkFixture.h"
#include "support/TempFolder.h"

namespace quellmark::testing {
namespace {

class FirmwareTransferTest : public LinkFixture {
 protected:
  TransferOutcome Flash(const std::filesystem::path& file, Processor processor) {
    return TransferFirmwareFile(link, replies, file, processor, copies.path(), {}, {},
                                TransferTimings{std::chrono::milliseconds(400)});
  }
  bool CopyExists() const {
    return std::filesystem::exists(std::filesystem::symlink_status(copies / "temp"));
  }

  TempFolder files;
  TempFolder copies;
};

TEST_F(FirmwareTransferTest, FileArrivesIntactAndTheCopyGoes) {
  Connect();
  const std::vector<std::uint8_t> firmware = PatternImage(5000, 3);
  const auto file = files.Write("segment2_x.bin", firmware);
  const TransferOutcome outcome = Flash(file, Processor::kMainboard);
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);

  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, 0x13);
  EXPECT_EQ(images[0].bytes, TempFolder::Read(file));
  EXPECT_TRUE(images[0].sumsMatched);
  EXPECT_TRUE(copies.Names().empty());
}

TEST_F(FirmwareTransferTest, UnplugInTheMiddleRemovesTheCopy) {
  Connect();
  keyboard.UnplugAfterReports(100);
  const auto file = files.Write("segment1.bin", PatternImage(4096));
  const TransferOutcome outcome = Flash(file, Processor::kBluetooth);
  EXPECT_FALSE(outcome.Completed());
  EXPECT_TRUE(copies.Names().empty());
}

TEST_F(FirmwareTransferTest, UnreadableFileSendsNothingNotEvenAnOlderCopy) {
  Connect();
  copies.Write("temp", PatternImage(100));  // left by an earlier run
  const TransferOutcome outcome = Flash(files / "segment1_missing.bin", Processor::kBluetooth);
  EXPECT_EQ(outcome.end, TransferEnd::kReadFailed);
  EXPECT_EQ(OutcomeMessage(outcome.end), "Read file error");
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
  EXPECT_TRUE(copies.Names().empty());
}

TEST_F(FirmwareTransferTest, ACopyIsNeverWrittenThroughALink) {
  Connect();
  const auto victim = files.Write("victim", {1, 2, 3});
  std::filesystem::create_symlink(victim, copies / "temp");
  const auto file = files.Write("segment1.bin", PatternImage(64));

  EXPECT_EQ(Flash(file, Processor::kBluetooth).end, TransferEnd::kReadFailed);
  EXPECT_EQ(TempFolder::Read(victim), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_TRUE(std::filesystem::is_symlink(copies / "temp"));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(FirmwareTransferTest, ChosenFileMayBeALink) {
  Connect();
  const std::vector<std::uint8_t> firmware = PatternImage(300, 2);
  const auto file = files.Write("real.bin", firmware);
  std::filesystem::create_symlink(file, files / "segment2_link.bin");
  ASSERT_TRUE(Flash(files / "segment2_link.bin", Processor::kMainboard).Completed());
  EXPECT_EQ(keyboard.ReceivedImages()[0].bytes, firmware);
}

TEST_F(FirmwareTransferTest, StaleCopyIsReplacedByAFreshOne) {
  Connect();
  copies.Write("temp", PatternImage(3000, 9));
  const std::vector<std::uint8_t> firmware = PatternImage(700, 1);
  const auto file = files.Write("segment1.bin", firmware);
  ASSERT_TRUE(Flash(file, Processor::kBluetooth).Completed());
  EXPECT_EQ(keyboard.ReceivedImages()[0].bytes, firmware);
  EXPECT_FALSE(CopyExists());
}

TEST_F(FirmwareTransferTest, NotConnectedLeavesNoCopy) {
  const auto file = files.Write("segment2.bin", PatternImage(64));
  EXPECT_EQ(Flash(file, Processor::kMainboard).end, TransferEnd::kNotConnected);
  EXPECT_FALSE(CopyExists());
}

TEST_F(FirmwareTransferTest, WholeUpdateFindsIdentifiesAndHoldsTheBusyFlag) {
  const auto file = files.Write("segment1.bin", PatternImage(100));
  bool busyThroughout = true;
  const TransferOutcome outcome = RunFirmwareUpdate(
      link, replies, file, Processor::kBluetooth, copies.path(),
      [&](std::uint64_t, std::uint64_t) { busyThroughout = busyThroughout && g_operationBusy; },
      {});
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);
  EXPECT_TRUE(busyThroughout);
  EXPECT_FALSE(g_operationBusy);
  EXPECT_EQ(keyboard.ReceivedIdentifications().size(), 2u);
  EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{0x01, 0x01, 0x12}));
}

}  // namespace
}  // namespace quellmark::testing
