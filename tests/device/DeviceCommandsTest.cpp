#include <algorithm>
#include <functional>
#include <utility>

#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "support/LinkFixture.h"

namespace quellmark::testing {
namespace {

class DeviceCommandsTest : public LinkFixture {
 protected:
};

TEST_F(DeviceCommandsTest, IdentifySendsTheCommandThenTheIdentificationString) {
  Connect();
  EXPECT_EQ(Identify(link, replies), 1);
  const auto sent = keyboard.ReceivedReports();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], BuildCommandReport(Command::kIdentify, 14));
  DeviceReport data{};
  data[0] = 0x01;
  std::copy(kIdentificationString.begin(), kIdentificationString.end(), data.begin() + 1);
  EXPECT_EQ(sent[1], data);  // bytes 15 and 16 stay zero
  EXPECT_EQ(keyboard.ReceivedIdentifications(),
            std::vector<std::string>{std::string(kIdentificationString)});
}

TEST_F(DeviceCommandsTest, AFailedFirstHalfSendsNoDataReportAndTheNextCommandIsItself) {
  Connect();
  DeviceName name{};
  name.fill('n');
  // The first halves followed by data: identify, set name, and an image header announcing data.
  DeviceReport header = BuildCommandReport(Command::kLayoutConfig);
  PutLittleEndian32(header, 2, 32);
  header[16] = ReportChecksum(header);
  const std::vector<std::pair<std::uint8_t, std::function<int()>>> firstHalves{
      {0x01, [&] { return Identify(link, replies); }},
      {0x15, [&] { return SendDeviceName(link, replies, name); }},
      {0x14,
       [&] {
         auto exchange = link.BeginExchange();
         return SimpleExchange(exchange, header, replies);
       }},
  };
  for (const auto& [code, run] : firstHalves) {
    for (auto fault : {VirtualKeyboard::Fault::kStatusZero, VirtualKeyboard::Fault::kNoReply,
                       VirtualKeyboard::Fault::kForeignReportId}) {
      SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << int{code} << ", fault "
                                        << static_cast<int>(fault));
      keyboard.ClearRecords();
      keyboard.SetClickCount(9);
      keyboard.SetFault(code, fault);
      EXPECT_EQ(run(), 0);
      EXPECT_EQ(keyboard.ReceivedReports().size(), 1u);
      // The keyboard knows its answer failed the command: it takes the next report as a command.
      keyboard.ClearFaults();
      EXPECT_EQ(ResetCounter(link, replies), 1);
      EXPECT_EQ(link.inReport()[1], 0x03);
      EXPECT_EQ(keyboard.ClickCount(), 0);
      EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{code, 0x03}));
    }
  }
}

TEST_F(DeviceCommandsTest, CommandsWhileNotConnectedSendNothing) {
  keyboard.Unplug();
  link.FindDevice();
  replies.StoreVersionReply(DeviceReport{0x01, 0x11, 0x01, 0x00, 0x55});
  {
    auto exchange = link.BeginExchange();
    EXPECT_EQ(RequestVersions(exchange, replies), 0);
  }
  EXPECT_EQ(replies.VersionReply(), DeviceReport{});  // cleared all the same
  EXPECT_TRUE(log.Contains("Can't find device!"));
}

TEST_F(DeviceCommandsTest, CloseWhileNotConnectedSaysSoAndFails) {
  keyboard.Unplug();
  link.FindDevice();
  EXPECT_EQ(SendClose(link, replies), 0);
  EXPECT_EQ(Identify(link, replies), 0);
  EXPECT_EQ(ReadCounter(link, replies), 0);
  EXPECT_EQ(log.Count("Can't find device!"), 3);
}

TEST_F(DeviceCommandsTest, CloseClosesTheLinkOnlyWhenAccepted) {
  Connect();
  keyboard.SetFault(0x0F, VirtualKeyboard::Fault::kStatusZero);
  EXPECT_EQ(SendClose(link, replies), 0);
  EXPECT_TRUE(link.IsConnected());
  keyboard.ClearFaults();
  EXPECT_EQ(SendClose(link, replies), 1);
  EXPECT_FALSE(link.IsConnected());
  EXPECT_TRUE(keyboard.WaitForReaders(0, 0, kPatience));
}

TEST_F(DeviceCommandsTest, DeviceNameIsSentOnlyWhenSet) {
  Connect();
  EXPECT_EQ(SendDeviceName(link, replies, DeviceName{}), 1);
  EXPECT_TRUE(keyboard.ReceivedReports().empty());

  DeviceName name{};
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<std::uint8_t>('a' + i);
  EXPECT_EQ(SendDeviceName(link, replies, name), 1);
  const auto sent = keyboard.ReceivedReports();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], BuildCommandReport(Command::kSetDeviceName, 16));
  EXPECT_EQ(sent[0][16], 0x26);
  EXPECT_EQ(sent[1][16], 'p');  // the name's last byte
  EXPECT_EQ(keyboard.ReceivedNames(), std::vector<DeviceName>{name});
}

TEST_F(DeviceCommandsTest, CounterReadAndReset) {
  Connect();
  keyboard.SetClickCount(987654);
  EXPECT_EQ(ReadCounter(link, replies), 1);
  EXPECT_EQ(replies.ClickCount(), 987654.0f);
  EXPECT_EQ(ResetCounter(link, replies), 1);
  EXPECT_EQ(keyboard.ClickCount(), 0);
  EXPECT_EQ(ReadCounter(link, replies), 1);
  EXPECT_EQ(replies.ClickCount(), 0.0f);
  EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{0x02, 0x03, 0x02}));
}

}  // namespace
}  // namespace quellmark::testing
