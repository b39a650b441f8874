// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "HidrawLinkFixture.h"
#include "support/TempFolder.h"
#include "update/FirmwareTransfer.h"

namespace quellmark::testing {
namespace {

// One whole firmware file through hidapi and a real hidraw node, checked byte for byte against
// what the keyboard received.
TEST_F(HidrawLinkFixture, FirmwareFileArrivesIntactThroughHidapi) {
  const MockHidraw node = PlugKeyboard();
  ASSERT_NO_FATAL_FAILURE(Connect(node));
  TempFolder folder;
  const auto file = folder.Write("segment1_fw.bin", PatternImage(2 * 1024 + 100, 4));

  const TransferOutcome outcome =
      TransferFirmwareFile(link, file, Processor::kBluetooth, folder.path(), {}, {},
                           TransferTimings{std::chrono::seconds(5)});
  ASSERT_TRUE(outcome.Completed()) << DescribeOutcome(outcome);

  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, 0x12);
  EXPECT_EQ(images[0].bytes, TempFolder::Read(file));
  EXPECT_TRUE(images[0].sumsMatched);
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"segment1_fw.bin"}));
}

}  // namespace
}  // namespace quellmark::testing
