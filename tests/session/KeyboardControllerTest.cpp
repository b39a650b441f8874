// SPDX-License-Identifier: GPL-3.0-or-later
// The controller without any window: what the windows are told, and in which order.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>

#include "device/CommandCodes.h"
#include "device/ReplyLayouts.h"
#include "session/KeyboardController.h"
#include "support/LogCapture.h"
#include "support/TestKeyboard.h"
#include "support/WaitUntil.h"
#include "virtual/VirtualTransport.h"

namespace quellmark {
namespace {

using testing::WaitUntil;
using Commands = std::vector<std::uint8_t>;

// A watcher that hears nothing: a keyboard that comes back under another node (as hidraw may
// number it anew) is never announced as the link's own, so only the search finds it.
class DeafWatcher final : public DeviceWatcher {
 public:
  // Reports success and drops the callbacks, so the controller carries on as if it were being
  // watched for.
  Status Start(Callbacks) override { return Status::Ok(); }
  void Stop() override {}
};

class KeyboardControllerTest : public ::testing::Test {
 protected:
  void Start() { StartWith(watcher); }
  // The watcher is not owned here and has to outlive the controller.
  void StartWith(DeviceWatcher& chosenWatcher) {
    MainWindowTimings timings;
    timings.link.replyWait = std::chrono::milliseconds(100);
    // Searching and polling are sped up to keep the tests short.
    timings.searchPeriod = std::chrono::milliseconds(2);
    // An hour is longer than any test, so no keep-alive command slips into the command lists that
    // are compared exactly.
    timings.keepAlive = std::chrono::hours(1);
    timings.update.readout.pollInterval = std::chrono::milliseconds(2);
    controller = std::make_unique<KeyboardController>(
        DeviceAccess{transport, chosenWatcher}, ProgramFolders::For(folder.path(), folder.path()),
        timings);
    controller->Start();
  }
  // Returns with the connect sequence over and the records cleared, so a test sees only the
  // commands it causes itself. The connection and the count are awaited separately, as either may
  // come first.
  void StartConnected(std::int32_t clicks) {
    keyboard.SetClickCount(clicks);
    Start();
    ASSERT_TRUE(WaitUntil([&] { return controller->IsConnected(); }));
    ASSERT_TRUE(WaitUntil([&] { return controller->clickCount() == clicks; }));
    keyboard.ClearRecords();
  }

  QTemporaryDir folder;
  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  VirtualDeviceWatcher watcher{keyboard};
  // Last, so that it is destroyed before the watcher, transport and keyboard it works with.
  std::unique_ptr<KeyboardController> controller;
};

TEST_F(KeyboardControllerTest, ConnectsIdentifiesAndReportsTheExactCount) {
  keyboard.SetClickCount(16'777'217);  // one more than a float holds exactly
  testing::LogCapture log;
  Start();
  // Attached after Start, so the test relies on the first signals being delivered later, while
  // WaitUntil runs.
  QSignalSpy connected(controller.get(), &KeyboardController::connectionChanged);
  QSignalSpy counted(controller.get(), &KeyboardController::clickCountChanged);
  ASSERT_TRUE(WaitUntil([&] { return !counted.isEmpty(); }));
  // The value is 2^24 + 1. Passed through a float it would come out as 16,777,216.
  EXPECT_EQ(controller->clickCount(), 16'777'217);
  ASSERT_EQ(connected.size(), 1);
  EXPECT_TRUE(connected[0][0].toBool());
  EXPECT_EQ(keyboard.ReceivedCommands(),
            (Commands{CodeOf(Command::kIdentify), CodeOf(Command::kIdentify),
                      CodeOf(Command::kReadCounter)}));
  // The line names the count the reply carried, not the one stored before it.
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("Keyboard connected at"); }));
  EXPECT_TRUE(log.Contains("with a click count of 16,777,217")) << log.Messages().front();
}

TEST_F(KeyboardControllerTest, AReadoutReportsReadyThenItsVersionsUnderItsNumber) {
  StartConnected(1);
  // Two refusals make the readout ask again before it gets anywhere, and keyboardReady must still
  // be emitted just once.
  keyboard.SetNotReadyQueries(2);
  keyboard.SetVersionRecord(
      {1, 2, 3, 4, 5, 6, 7, 8, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
  QSignalSpy ready(controller.get(), &KeyboardController::keyboardReady);
  QSignalSpy read(controller.get(), &KeyboardController::versionsRead);
  const std::uint64_t readout = controller->StartVersionReadout();
  ASSERT_TRUE(WaitUntil([&] { return !read.isEmpty(); }));
  ASSERT_EQ(ready.size(), 1);
  // Both signals carry the number that StartVersionReadout returned, which is how a listener tells
  // one readout from another.
  EXPECT_EQ(ready[0][0].value<quint64>(), readout);
  EXPECT_EQ(read[0][0].value<quint64>(), readout);
  const auto result = read[0][1].value<VersionReadout>();
  ASSERT_TRUE(result.record);
  EXPECT_FALSE(result.VersionsUnknown());
}

TEST_F(KeyboardControllerTest, CloseStopsATransferThenClosesWithoutACommandThenSaysClosed) {
  StartConnected(1);
  // Slows the transfer down, so that the 64 KiB image is still being sent when Close is called.
  keyboard.SetReportInterval(std::chrono::milliseconds(1));
  const QString file = folder.filePath("segment1.bin");
  {
    // The inner scope closes the file, and so flushes it, before the controller reads it.
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(64 * 1024, '\x5a'));
  }
  std::vector<std::string> order;
  QObject::connect(controller.get(), &KeyboardController::transferEnded,
                   [&](TransferKind, const TransferOutcome& outcome) {
                     order.push_back(outcome.cause == Outcome::kStopped ? "stopped" : "ended");
                   });
  QObject::connect(controller.get(), &KeyboardController::closed,
                   [&] { order.push_back("closed"); });
  ASSERT_TRUE(controller->StartFirmwareUpdate(file.toStdString(), Processor::kBluetooth));
  // Twenty reports beyond those already received show that the transfer is well under way before
  // it is interrupted.
  ASSERT_TRUE(
      keyboard.WaitForReports(keyboard.ReceivedReports().size() + 20, std::chrono::seconds(5)));
  controller->Close();
  // Nothing new starts once closing has begun.
  EXPECT_FALSE(controller->StartLayoutUpload({}, LayoutConfigImage{}));
  ASSERT_TRUE(WaitUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"stopped", "closed"}));
  // The keyboard is in the middle of the image: a close command would be image data to it.
  const Commands commands = keyboard.ReceivedCommands();
  EXPECT_EQ(std::count(commands.begin(), commands.end(), CodeOf(Command::kClose)), 0);
  EXPECT_TRUE(controller->CutATransferShort());
  EXPECT_FALSE(controller->deviceLink().IsOpen());
  EXPECT_FALSE(controller->IsTransferRunning());
}

TEST_F(KeyboardControllerTest, AReadoutWaitsForAKeyboardThatWentAndStartsAfreshWhenItComes) {
  StartConnected(1);
  // Enough refusals to keep the readout polling for as long as the test needs it to.
  keyboard.SetNotReadyQueries(1'000'000);
  QSignalSpy ready(controller.get(), &KeyboardController::keyboardReady);
  QSignalSpy read(controller.get(), &KeyboardController::versionsRead);
  const std::uint64_t readout = controller->StartVersionReadout();
  const auto readinessQueries = [&] {
    const Commands commands = keyboard.ReceivedCommands();
    return std::count(commands.begin(), commands.end(), CodeOf(Command::kReadiness));
  };
  // Three queries prove that the readout was already repeating itself when the keyboard goes.
  ASSERT_TRUE(WaitUntil([&] { return readinessQueries() >= 3; }));

  // Captures from here on, so that only messages caused by the unplugging are counted.
  testing::LogCapture log;
  keyboard.Unplug();
  ASSERT_TRUE(WaitUntil([&] { return !controller->IsConnected(); }));
  EXPECT_EQ(controller->state(), SessionState::kSearching);
  // The search goes on meanwhile; the readout asks a closed link nothing and says so once.
  ASSERT_TRUE(WaitUntil([&] { return log.Count("Can't find device!") >= 1; }));
  // Done while the keyboard is away, so the records hold nothing but what follows the return. One
  // refusal then explains the two readiness queries expected below: the first is turned down, the
  // second succeeds.
  keyboard.ClearRecords();
  keyboard.SetNotReadyQueries(1);
  keyboard.Plug();
  ASSERT_TRUE(WaitUntil([&] { return !read.isEmpty(); }));
  EXPECT_EQ(log.Count("Can't find device!"), 1);
  ASSERT_EQ(ready.size(), 1);
  // The readout keeps its number across the reconnection, although its queries start over.
  EXPECT_EQ(ready[0][0].value<quint64>(), readout);
  EXPECT_EQ(read[0][0].value<quint64>(), readout);
  EXPECT_FALSE(read[0][1].value<VersionReadout>().VersionsUnknown());
  // The connect sequence first, then the readout from its start: readiness twice, versions.
  EXPECT_EQ(keyboard.ReceivedCommands(),
            (Commands{CodeOf(Command::kIdentify), CodeOf(Command::kIdentify),
                      CodeOf(Command::kReadCounter), CodeOf(Command::kReadiness),
                      CodeOf(Command::kReadiness), CodeOf(Command::kVersions)}));
  EXPECT_EQ(controller->state(), SessionState::kConnected);
}

TEST_F(KeyboardControllerTest, AReadoutWaitingForReadinessLetsAKeyboardPluggedInMeanwhileConnect) {
  // The keyboard is gone before the controller starts, so the readout begins with nothing to talk
  // to.
  keyboard.Unplug();
  Start();
  keyboard.SetNotReadyQueries(1'000'000);
  controller->StartVersionReadout();
  keyboard.SetClickCount(42);
  keyboard.Plug();
  ASSERT_TRUE(WaitUntil([&] { return controller->clickCount() == 42; }));
  // The refusals keep the readout going, so the state stays with it although the keyboard has
  // connected and been counted.
  EXPECT_EQ(controller->state(), SessionState::kReadingVersions);
  // Unplugged and plugged in again while the readout polls: found again, counted again.
  keyboard.Unplug();
  ASSERT_TRUE(WaitUntil([&] { return !controller->IsConnected(); }));
  // A new value, so that the wait below cannot be satisfied by the count from before.
  keyboard.SetClickCount(43);
  keyboard.Plug();
  // The count is taken on the worker thread, the connection noted on this one: either may come
  // first.
  EXPECT_TRUE(
      WaitUntil([&] { return controller->clickCount() == 43 && controller->IsConnected(); }));
}

TEST_F(KeyboardControllerTest, ACounterReplyAnsweringAnythingSetsTheCountEvenDuringATransfer) {
  StartConnected(1);
  // Nobody asked for this reply, and the count must follow it all the same.
  keyboard.InjectReport(BuildCounterReply(1000));
  ASSERT_TRUE(WaitUntil([&] { return controller->clickCount() == 1000; }));

  // Keeps the 16 KiB transfer running long enough for the injected reply to arrive in the middle
  // of it.
  keyboard.SetReportInterval(std::chrono::milliseconds(1));
  const QString file = folder.filePath("segment1.bin");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(16 * 1024, '\x5a'));
  }
  ASSERT_TRUE(controller->StartFirmwareUpdate(file.toStdString(), Processor::kBluetooth));
  ASSERT_TRUE(
      keyboard.WaitForReports(keyboard.ReceivedReports().size() + 20, std::chrono::seconds(5)));
  keyboard.InjectReport(BuildCounterReply(2000));
  ASSERT_TRUE(WaitUntil([&] { return controller->clickCount() == 2000; }));
  // The reply must not be taken for the transfer's own answer and end it. The last wait then lets
  // the transfer run to its end.
  EXPECT_TRUE(controller->IsTransferRunning());
  ASSERT_TRUE(WaitUntil([&] { return !controller->IsTransferRunning(); }));
}

TEST_F(KeyboardControllerTest, AKeyboardPulledOutWhileItIsConnectedIsFoundAgainWhenItComesBack) {
  // The connect sequence is five reports: identify and its string, twice, and the counter.
  for (int reports = 1; reports <= 5; ++reports) {
    SCOPED_TRACE(reports);
    for (bool watched : {true, false}) {
      SCOPED_TRACE(watched ? "the watcher hears it" : "nothing hears it");
      // Brings back the keyboard, which a previous round may have left unplugged, and resets its
      // records and count.
      keyboard.Plug();
      keyboard.ClearRecords();
      keyboard.SetClickCount(1);
      // Cuts the connection after a different step in each round, from the first identify to the
      // counter itself.
      keyboard.UnplugAfterReports(reports);
      DeafWatcher deaf;
      StartWith(watched ? static_cast<DeviceWatcher&>(watcher) : deaf);
      // First the keyboard goes, then the link has to notice. Plugging in again before the link
      // has closed would not test finding it anew.
      ASSERT_TRUE(WaitUntil([&] { return !keyboard.IsPlugged(); }));
      ASSERT_TRUE(WaitUntil([&] { return !controller->deviceLink().IsOpen(); }));
      // Different from the 1 set above, so a count read before the keyboard was pulled out does
      // not pass for a new one.
      keyboard.SetClickCount(250);
      keyboard.Plug();
      EXPECT_TRUE(WaitUntil([&] {
        return controller->clickCount() == 250 && controller->IsConnected();
      })) << "state "
          << SessionStateName(controller->state());
      // The controller has to go before the deaf watcher, which ends with this round of the loop.
      controller.reset();
    }
  }
}

}  // namespace
}  // namespace quellmark
