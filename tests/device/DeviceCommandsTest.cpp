// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <functional>
#include <utility>

#include "device/CommandReport.h"
#include "device/DeviceCommands.h"
#include "support/LinkFixture.h"

namespace quellmark::testing {
namespace {

// Runs the device commands over a link to a simulated keyboard, then compares what each command
// returned with what the keyboard recorded. Tests that need a connection call Connect first; those
// for a missing keyboard unplug it and search again. Faults are set per command code and stay in
// force until cleared, so a test that goes on to expect success clears them first. The two-part
// commands get the closest look, because a data report sent after a failed first half could be
// taken for a command.
class DeviceCommandsTest : public LinkFixture {
 protected:
};

TEST_F(DeviceCommandsTest, IdentifySendsTheCommandThenTheIdentificationString) {
  Connect();
  EXPECT_TRUE(Identify(link));
  const auto sent = keyboard.ReceivedReports();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], BuildCommandReport(Command::kIdentify, 14));
  DeviceReport data{};
  data[0] = 0x01;
  // Byte 0 holds the report ID, so the text starts at byte 1. Its 14 characters, the length
  // announced by the command's parameter, fill bytes 1 to 14.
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
  // The size written into bytes 2 to 5 makes the checksum from BuildCommandReport stale, so it is
  // computed again: 0x01 + 0x14 + 0x20 = 0x35. Byte 16 is not part of the sum, so its old value
  // does no harm.
  header[16] = ReportChecksum(header);
  const std::vector<std::pair<std::uint8_t, std::function<ExchangeResult()>>> firstHalves{
      {0x01, [&] { return Identify(link); }},
      {0x15, [&] { return SendDeviceName(link, name); }},
      {0x14,
       [&] {
         auto exchange = link.BeginExchange();
         return SimpleExchange(exchange, header);
       }},
  };
  for (const auto& [code, run] : firstHalves) {
    for (const auto& [fault, outcome] :
         {std::pair{TestKeyboard::Fault::kStatusZero, Outcome::kRefused},
          std::pair{TestKeyboard::Fault::kNoReply, Outcome::kNoReply},
          std::pair{TestKeyboard::Fault::kForeignReportId, Outcome::kForeignReply}}) {
      SCOPED_TRACE(::testing::Message() << "command 0x" << std::hex << int{code} << ", fault "
                                        << static_cast<int>(fault));
      keyboard.ClearRecords();
      // A count other than zero, so that the zero checked below can only come from the reset.
      keyboard.SetClickCount(9);
      keyboard.SetFault(code, fault);
      const ExchangeResult result = run();
      // The name's exchange passes over a reply with another report ID and waits on for its
      // answer, which never comes here.
      const Outcome expected =
          code == 0x15 && outcome == Outcome::kForeignReply ? Outcome::kNoReply : outcome;
      EXPECT_EQ(result.outcome, expected);
      // The status is checked on failures as well: 0 for a refusal, 2 for a foreign reply and 1
      // when no reply came. The device name's foreign case follows its adjusted outcome and so
      // expects 1.
      EXPECT_EQ(result.status, expected == Outcome::kRefused        ? 0
                               : expected == Outcome::kForeignReply ? 2
                                                                    : 1);
      EXPECT_EQ(keyboard.ReceivedReports().size(), 1u);
      // The keyboard knows its answer failed the command: it takes the next report as a command.
      keyboard.ClearFaults();
      // Had the keyboard still been waiting for data, it would have swallowed this report as
      // payload and the count would have stayed at 9.
      EXPECT_TRUE(ResetCounter(link));
      EXPECT_EQ(link.inReport()[1], 0x03);
      EXPECT_EQ(keyboard.ClickCount(), 0);
      EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{code, 0x03}));
    }
  }
}

TEST_F(DeviceCommandsTest, CommandsWhileNotConnectedSendNothing) {
  keyboard.Unplug();
  link.FindDevice();
  {
    auto exchange = link.BeginExchange();
    EXPECT_EQ(RequestVersions(exchange).outcome, Outcome::kNotFound);
  }
  EXPECT_TRUE(log.Contains("Can't find device!"));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(DeviceCommandsTest, CloseWhileNotConnectedSaysSoAndFails) {
  keyboard.Unplug();
  link.FindDevice();
  // All three commands run, left to right, while this list is built, before the loop body first
  // executes. Together they account for the three log lines counted at the end.
  for (const ExchangeResult& result : {SendClose(link), Identify(link), ReadCounter(link)}) {
    SCOPED_TRACE(result.step);
    EXPECT_EQ(result.outcome, Outcome::kNotFound);
    EXPECT_EQ(DescribeFailure(result), "no Quellmark keyboard found");
  }
  EXPECT_EQ(log.Count("Can't find device!"), 3);
}

TEST_F(DeviceCommandsTest, CloseClosesTheLinkOnlyWhenAccepted) {
  Connect();
  // 0x0F is the code of the close command. A refusal must leave the link connected, so that the
  // close can be tried again on it.
  keyboard.SetFault(0x0F, TestKeyboard::Fault::kStatusZero);
  EXPECT_EQ(SendClose(link).outcome, Outcome::kRefused);
  EXPECT_TRUE(link.IsConnected());
  keyboard.ClearFaults();
  EXPECT_TRUE(SendClose(link));
  EXPECT_FALSE(link.IsConnected());
  EXPECT_TRUE(keyboard.WaitForReaders(0, 0, kPatience));
}

TEST_F(DeviceCommandsTest, DeviceNameIsSentOnlyWhenSet) {
  Connect();
  // A name of all zero bytes counts as not set: the call succeeds without sending a report.
  EXPECT_TRUE(SendDeviceName(link, DeviceName{}));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());

  DeviceName name{};
  // Sixteen different letters, 'a' to 'p', so a shifted or missing byte would show.
  for (std::size_t i = 0; i < name.size(); ++i)
    name[i] = static_cast<std::uint8_t>('a' + i);
  EXPECT_TRUE(SendDeviceName(link, name));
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
  const ExchangeResult read = ReadCounter(link);
  EXPECT_TRUE(read);
  EXPECT_EQ(read.count, 987654);
  const ExchangeResult reset = ResetCounter(link);
  EXPECT_TRUE(reset);
  EXPECT_EQ(reset.count, std::nullopt);  // its reply is no counter reply
  EXPECT_EQ(keyboard.ClickCount(), 0);
  EXPECT_EQ(ReadCounter(link).count, 0);
  // The second 0x02 comes from the ReadCounter call inside the check just above.
  EXPECT_EQ(keyboard.ReceivedCommands(), (std::vector<std::uint8_t>{0x02, 0x03, 0x02}));
}

TEST_F(DeviceCommandsTest, ACounterReplyToAnyCommandCarriesItsCount) {
  Connect();
  // The keyboard leaves reset unanswered; a counter reply on its way answers the second one.
  keyboard.SetFault(0x03, TestKeyboard::Fault::kNoReply);
  // The exchange has to be open before the reply is injected, since a report that arrives outside
  // an exchange is dropped.
  auto exchange = link.BeginExchange();
  // SendReport does not wait for an answer. The fault silences the second reset too, which leaves
  // the injected reply as the only one that can answer it.
  ASSERT_EQ(exchange.SendReport(BuildCommandReport(Command::kResetCounter)), Outcome::kDone);
  // The count is little-endian from its first byte, so 2A 00 00 00 is 42.
  keyboard.InjectReport(CounterReply(0x01, 0x2A, 0x00, 0x00, 0x00));
  const ExchangeResult answered =
      SimpleExchange(exchange, BuildCommandReport(Command::kResetCounter));
  EXPECT_TRUE(answered);
  EXPECT_EQ(answered.count, 42);
}

TEST_F(DeviceCommandsTest, AReplyThatDoesNotComeSaysHowLongItWasAwaited) {
  Connect();
  keyboard.SetFault(0x02, TestKeyboard::Fault::kNoReply);
  const ExchangeResult read = ReadCounter(link);
  EXPECT_EQ(read.outcome, Outcome::kNoReply);
  // The result carries the configured time limit, not the time that passed, so the message below
  // can be compared exactly.
  EXPECT_EQ(read.wait, kTimings.replyWait);
  EXPECT_EQ(read.path, VirtualKeyboard::kPath);
  EXPECT_EQ(DescribeFailure(read), "read the click counter: no reply from the keyboard within " +
                                       std::to_string(kTimings.replyWait.count()) + " ms");
}

}  // namespace
}  // namespace quellmark::testing
