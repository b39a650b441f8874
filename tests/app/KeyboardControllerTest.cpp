// The controller without any window: what the windows are told, and in which order.

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <chrono>

#include "app/controller/KeyboardController.h"
#include "device/CommandCodes.h"
#include "support/WaitUntil.h"
#include "virtual/VirtualKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark {
namespace {

using testing::WaitUntil;
using Commands = std::vector<std::uint8_t>;

class KeyboardControllerTest : public ::testing::Test {
 protected:
  void Start() {
    MainWindowTimings timings;
    timings.link.replyWait = std::chrono::milliseconds(100);
    timings.searchPeriod = std::chrono::milliseconds(2);
    // An hour is far longer than a test runs, so no keep-alive command slips in among those the
    // tests compare.
    timings.keepAlive = std::chrono::hours(1);
    timings.update.readout.pollInterval = std::chrono::milliseconds(2);
    controller = std::make_unique<KeyboardController>(
        DeviceAccess{transport, watcher}, ProgramFolders::For(folder.path(), folder.path()),
        timings);
    controller->Start();
  }
  // A failed ASSERT here returns from this helper only; the calling test carries on. The records
  // are cleared last, so that what a test looks at afterwards leaves out the exchange that
  // connected the keyboard.
  void StartConnected(std::int32_t clicks) {
    keyboard.SetClickCount(clicks);
    Start();
    ASSERT_TRUE(WaitUntil([&] { return controller->IsConnected(); }));
    ASSERT_TRUE(WaitUntil([&] { return controller->clickCount() == clicks; }));
    keyboard.ClearRecords();
  }

  QTemporaryDir folder;
  VirtualKeyboard keyboard;
  VirtualTransport transport{keyboard};
  VirtualDeviceWatcher watcher{keyboard};
  // Declared last and therefore destroyed first, while the transport, the watcher and the keyboard
  // it was built on still exist.
  std::unique_ptr<KeyboardController> controller;
};

TEST_F(KeyboardControllerTest, ConnectsIdentifiesAndReportsTheExactCount) {
  keyboard.SetClickCount(16'777'217);  // one more than a float holds exactly
  Start();
  // The spies need the controller that Start() creates, so they can be attached only now. The test
  // relies on the connection being reported after Start() has returned.
  QSignalSpy connected(controller.get(), &KeyboardController::connectionChanged);
  QSignalSpy counted(controller.get(), &KeyboardController::clickCountChanged);
  ASSERT_TRUE(WaitUntil([&] { return !counted.isEmpty(); }));
  // Had the count passed through a 32-bit float, it would have come out as 16'777'216.
  EXPECT_EQ(controller->clickCount(), 16'777'217);
  ASSERT_EQ(connected.size(), 1);
  EXPECT_TRUE(connected[0][0].toBool());
  // The whole list is compared, so an extra, missing or reordered command fails the test.
  EXPECT_EQ(keyboard.ReceivedCommands(),
            (Commands{CodeOf(Command::kIdentify), CodeOf(Command::kIdentify),
                      CodeOf(Command::kReadCounter)}));
}

TEST_F(KeyboardControllerTest, AReadoutReportsReadyThenItsVersionsUnderItsNumber) {
  StartConnected(1);
  // The first two readiness queries are answered "not ready", so the readout has to ask at least a
  // third time. Even so, keyboardReady is expected exactly once.
  keyboard.SetNotReadyQueries(2);
  keyboard.SetVersionRecord(
      {1, 2, 3, 4, 5, 6, 7, 8, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
  QSignalSpy ready(controller.get(), &KeyboardController::keyboardReady);
  QSignalSpy read(controller.get(), &KeyboardController::versionsRead);
  // The returned number is what ties later signals to this readout; both signals must carry it as
  // their first argument.
  const std::uint64_t readout = controller->StartVersionReadout();
  ASSERT_TRUE(WaitUntil([&] { return !read.isEmpty(); }));
  ASSERT_EQ(ready.size(), 1);
  EXPECT_EQ(ready[0][0].value<quint64>(), readout);
  EXPECT_EQ(read[0][0].value<quint64>(), readout);
  const auto result = read[0][1].value<VersionReadout>();
  ASSERT_TRUE(result.record);
  EXPECT_FALSE(result.VersionsUnknown());
}

TEST_F(KeyboardControllerTest, CloseStopsATransferThenSendsTheCloseCommandThenSaysClosed) {
  StartConnected(1);
  // Pacing the reports keeps the 64 KiB transfer under way long enough for Close() to interrupt
  // it.
  keyboard.SetReportInterval(std::chrono::milliseconds(1));
  const QString file = folder.filePath("segment1.bin");
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(64 * 1024, '\x5a'));
  }
  std::vector<std::string> order;
  QObject::connect(controller.get(), &KeyboardController::transferEnded,
                   [&](TransferKind, const TransferOutcome& outcome) {
                     order.push_back(outcome.end == TransferEnd::kStopped ? "stopped" : "ended");
                   });
  QObject::connect(controller.get(), &KeyboardController::closed,
                   [&] { order.push_back("closed"); });
  ASSERT_TRUE(controller->StartFirmwareUpdate(file.toStdString(), Processor::kBluetooth));
  // Waiting for 20 reports beyond those already received makes sure that Close() meets a transfer
  // in progress, not one that has yet to send anything.
  ASSERT_TRUE(
      keyboard.WaitForReports(keyboard.ReceivedReports().size() + 20, std::chrono::seconds(5)));
  controller->Close();
  // Nothing new starts once closing has begun.
  EXPECT_FALSE(controller->StartLayoutUpload({}, LayoutConfigImage{}));
  ASSERT_TRUE(WaitUntil([&] { return order.size() == 2; }));
  EXPECT_EQ(order, (std::vector<std::string>{"stopped", "closed"}));
  // The command code is in byte 1 of the report. As this is the last report received, no image
  // data followed the close command.
  EXPECT_EQ(keyboard.ReceivedReports().back()[1], CodeOf(Command::kClose));
  EXPECT_FALSE(controller->IsTransferRunning());
}

}  // namespace
}  // namespace quellmark
