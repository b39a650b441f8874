// SPDX-License-Identifier: GPL-3.0-or-later
#include <QMessageBox>
#include <QSignalSpy>

#include "UpdateWindowFixture.h"
#include "device/CommandCodes.h"
#include "gui/Prompts.h"
#include "layout/LayoutConfigImage.h"
#include "support/NodeNamedTransport.h"
#include "support/OtherProgramsTransfer.h"
#include "update/ProgressText.h"

namespace quellmark {
namespace {

using testing::CompletionWatcher;
using testing::NodeNamedTransport;
using testing::OtherProgramsTransfer;
using testing::UpdateWindowFixture;
using testing::WaitUntil;

class TransferWindowTest : public UpdateWindowFixture {
 protected:
  void SetUp() override { keyboard.SetVersionRecord(ExampleRecord()); }

  void OpenReady() {
    OpenConnected(0);
    OpenUpdateDialogAndReadVersions();
    prompts.asked.clear();
  }

  // Uploads the image and the USB name as the layout dialog's OK does, and waits until the upload
  // has ended and what it shows has been shown.
  void UploadLayout(const DeviceName& usbName, const LayoutConfigImage& image) {
    ASSERT_TRUE(controller->StartLayoutUpload(usbName, image));
    ASSERT_TRUE(WaitUntil([&] { return !controller->IsTransferRunning(); }));
    QCoreApplication::processEvents();
  }

  bool SentClose() const {
    const auto commands = keyboard.ReceivedCommands();
    return std::find(commands.begin(), commands.end(), kCloseCode) != commands.end();
  }
  bool FirmwareTransferButtonsEnabled() const {
    return FirmwareControl(kIdcUpdate)->isEnabled() &&
           FirmwareControl(kIdcAutoUpdate)->isEnabled() && FirmwareControl(kIdcConfig)->isEnabled();
  }
  // After a failed transfer: nothing running, the buttons back, the copy gone, the windows open.
  void ExpectReadyForAnotherTry() {
    EXPECT_FALSE(controller->IsTransferRunning());
    EXPECT_TRUE(FirmwareButtonsEnabled());
    EXPECT_FALSE(CopyExists());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(Firmware().isVisible());
  }

  // The keyboard under a node path, for tests that lock it; it outlives the controller, which
  // TearDown ends.
  std::unique_ptr<NodeNamedTransport> named;
};

TEST_F(TransferWindowTest, FlashArrivesIntactThenTheCompletionDialogClosesBothWindows) {
  OpenReady();
  const Bytes image = Pattern(3000);
  CompletionWatcher completion(/*pressButton=*/false);
  FlashFile(WriteFile("segment2.bin", image));
  // While it runs, nothing else may start.
  EXPECT_FALSE(FirmwareControl(kIdcUpdate)->isEnabled());
  EXPECT_FALSE(FirmwareControl(kIdcAutoUpdate)->isEnabled());
  EXPECT_FALSE(FirmwareControl(kIdcConfig)->isEnabled());
  ASSERT_TRUE(WaitUntil([&] { return WindowsClosed(); }));

  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, CodeOf(Command::kMainboardFirmware));
  EXPECT_EQ(images[0].bytes, image);
  EXPECT_TRUE(images[0].complete);
  EXPECT_TRUE(images[0].sumsMatched);
  EXPECT_EQ(keyboard.ChecksumErrors(), 0);
  EXPECT_EQ(FirmwareText(), "100%");
  EXPECT_FALSE(CopyExists());
  EXPECT_EQ(completion.timesShown, 1);
  EXPECT_EQ(completion.messages, QStringList{"Success! The window will close in 30s"});
  EXPECT_EQ(completion.buttonTexts.front(), "Done(30s)");
  EXPECT_TRUE(SentClose());
  EXPECT_FALSE(controller->IsTransferRunning());
  EXPECT_TRUE(prompts.asked.filter("message").isEmpty());
}

TEST_F(TransferWindowTest, TheKeepAliveStaysQuietWhileTheCompletionDialogCountsDown) {
  OpenReady();
  CompletionWatcher completion(/*pressButton=*/false);
  FlashFile(WriteFile("segment2.bin", Pattern(100)));
  ASSERT_TRUE(WaitUntil([&] { return completion.timesShown == 1; }));
  keyboard.ClearRecords();
  controller->KeepAlive();
  // A counter read queued after it marks the point by which an identification would have gone.
  controller->RefreshClickCount();
  ASSERT_TRUE(WaitUntil([&] { return !keyboard.ReceivedCommands().empty(); }));
  EXPECT_EQ(keyboard.ReceivedCommands(), std::vector<std::uint8_t>{CodeOf(Command::kReadCounter)});
}

TEST_F(TransferWindowTest, ProgressTextFollowsTheTransfer) {
  // A tiny image that the keyboard takes slowly: the first report's progress shows before the
  // end, whatever the interval between two texts.
  OpenReady();
  keyboard.SetReportInterval(std::chrono::milliseconds(20));
  CompletionWatcher completion(/*pressButton=*/true);
  QStringList texts;
  FlashFile(WriteFile("segment1.bin", Pattern(20)));
  ASSERT_TRUE(WaitUntil([&] {
    if (texts.isEmpty() || texts.back() != FirmwareText()) texts << FirmwareText();
    return WindowsClosed();
  }));
  EXPECT_TRUE(texts.contains("80.00%")) << texts.join(" | ").toStdString();
  EXPECT_EQ(texts.back(), "100%");
  EXPECT_EQ(completion.buttonTexts, QStringList{"Done(30s)"});
}

TEST_F(TransferWindowTest, RejectedBlockSaysProgramErrorAndGivesTheButtonsBack) {
  OpenReady();
  keyboard.RejectBlock(1);
  FlashFile(WriteFile("segment1_a.bin", Pattern(4000)));
  ASSERT_TRUE(WaitUntil([&] { return !prompts.asked.filter("message").isEmpty(); }));
  EXPECT_EQ(prompts.asked.filter("message"),
            QStringList{"message: Program error. Please try again!"});
  ExpectReadyForAnotherTry();
  EXPECT_TRUE(TransferStatus().contains("rejected block 2")) << TransferStatus().toStdString();
  ASSERT_EQ(ImagesReceived(), 1u);
  EXPECT_FALSE(keyboard.ReceivedImages()[0].complete);
}

// Update, disabled as its transfer starts, hands the focus to the bar that shows the transfer,
// in one step, not down the row of buttons; once the transfer has ended, and before its message,
// Update has it again.
TEST_F(TransferWindowTest, TheFocusWaitsOnTheBarAndComesBackToTheButtonPressed) {
  OpenReady();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Firmware()));
  keyboard.RejectBlock(1);
  prompts.chosenFiles.push_back(WriteFile("segment1_a.bin", Pattern(4000)));
  QTest::mouseClick(FirmwareControl(kIdcFile), Qt::LeftButton);
  auto* update = FirmwareControl(kIdcUpdate);
  update->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), update);
  QWidget* focusAtMessage = nullptr;
  prompts.whileShowingMessage = [&](const QString&) {
    focusAtMessage = QApplication::focusWidget();
  };
  QSignalSpy changes(qApp, &QApplication::focusChanged);
  QTest::keyClick(update, Qt::Key_Space);
  ASSERT_TRUE(controller->IsTransferRunning());
  EXPECT_EQ(QApplication::focusWidget(),
            Firmware().findChild<QWidget*>(QStringLiteral("transferProgress")));
  EXPECT_EQ(changes.size(), 1);
  ASSERT_TRUE(WaitUntil([&] { return !prompts.asked.filter("message").isEmpty(); }));
  EXPECT_EQ(focusAtMessage, update);
  EXPECT_EQ(QApplication::focusWidget(), update);
  EXPECT_EQ(changes.size(), 2);
}

// A message box owned by the main window, as the transfer's are, gives the focus back to where
// the user was in the update dialog, not to the main window.
TEST_F(TransferWindowTest, AMessageBoxGivesTheFocusBack) {
  OpenReady();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Firmware()));
  auto* update = FirmwareControl(kIdcUpdate);
  update->setFocus(Qt::TabFocusReason);
  QtPrompts boxes;
  boxes.ShowMessage(window.get(), QStringLiteral("Program error. Please try again!"));
  ASSERT_TRUE(WaitUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()); }));
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
  QTest::keyClick(box, Qt::Key_Return);
  ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == update; }));
  EXPECT_EQ(QApplication::activeWindow(), &Firmware());
}

TEST_F(TransferWindowTest, UnplugInTheMiddleEndsTheTransferAndSaysWhy) {
  OpenReady();
  keyboard.UnplugAfterReports(100);
  FlashFile(WriteFile("segment1.bin", Pattern(8000)));
  ASSERT_TRUE(WaitUntil([&] { return !controller->IsTransferRunning(); }));
  EXPECT_FALSE(controller->IsTransferRunning());
  // The keyboard has gone: the buttons wait for it to come back and answer ready.
  EXPECT_FALSE(FirmwareButtonsEnabled());
  EXPECT_FALSE(CopyExists());
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(TransferStatus().startsWith("Stopped:")) << TransferStatus().toStdString();
  // The text stays at what the keyboard got, even when the last step fell between two shown.
  ASSERT_EQ(ImagesReceived(), 1u);
  EXPECT_EQ(FirmwareText().toStdString(),
            ProgressText(keyboard.ReceivedImages()[0].bytes.size(), 8000));
  ASSERT_TRUE(WaitUntil([&] { return prompts.asked.filter("message").size() == 1; }));
  const QString message = prompts.asked.filter("message")[0];
  EXPECT_TRUE(message.startsWith("message: The transfer stopped: the keyboard was disconnected"))
      << message.toStdString();
  keyboard.Plug();
  EXPECT_TRUE(WaitUntil([&] { return FirmwareButtonsEnabled(); }));
}

// The same cause says something else by where it came: no answer to a block check leaves the
// keyboard half written and is told in a message; no answer to the header sent nothing, and the
// line under the bar is enough.
TEST_F(TransferWindowTest, NoAnswerToABlockCheckIsToldAndNoAnswerToTheHeaderIsNot) {
  OpenReady();
  keyboard.SilenceBlockChecks(true);
  FlashFile(WriteFile("segment1.bin", Pattern(2000)));
  ASSERT_TRUE(WaitUntil([&] { return !prompts.asked.filter("message").isEmpty(); }));
  EXPECT_EQ(prompts.asked.filter("message"),
            QStringList{"message: The transfer stopped: the keyboard did not answer block 1 in "
                        "time after 1024 of 2000 bytes"});
  ExpectReadyForAnotherTry();

  keyboard.SilenceBlockChecks(false);
  keyboard.SetFault(CodeOf(Command::kBluetoothFirmware), TestKeyboard::Fault::kNoReply);
  prompts.asked.clear();
  FlashFile(WriteFile("segment1.bin", Pattern(2000)));
  ASSERT_TRUE(WaitUntil([&] {
    return TransferStatus().startsWith("Stopped: no answer to the image header");
  })) << TransferStatus().toStdString();
  ExpectReadyForAnotherTry();
  EXPECT_TRUE(prompts.asked.filter("message").isEmpty()) << prompts.asked.join(" | ").toStdString();
}

TEST_F(TransferWindowTest, OneTransferAtATime) {
  OpenReady();
  keyboard.SetReportInterval(std::chrono::milliseconds(1));
  CompletionWatcher completion(/*pressButton=*/true);
  const QString file = WriteFile("segment1.bin", Pattern(2000));
  FlashFile(file);
  ASSERT_TRUE(controller->IsTransferRunning());
  // The buttons are disabled; a request that comes anyway is refused, not interleaved.
  log.Clear();
  Firmware().OnUpdateClicked();
  Firmware().OnAutoUpdateClicked();
  EXPECT_TRUE(log.Contains("A transfer is running; this press of Auto Update starts nothing"));
  EXPECT_FALSE(controller->StartLayoutUpload(DeviceName{}, LayoutConfigImage{}));
  EXPECT_FALSE(controller->StartFirmwareUpdate(file.toStdString(), Processor::kMainboard));
  ASSERT_TRUE(WaitUntil([&] { return WindowsClosed(); }));
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_TRUE(images[0].sumsMatched);
  EXPECT_EQ(keyboard.ChecksumErrors(), 0);
}

TEST_F(TransferWindowTest, AKeyboardThatAnotherProgramIsWritingIsLeftAlone) {
  const std::string node = WriteFile("hidraw0", {}).toStdString();
  named = std::make_unique<NodeNamedTransport>(transport, node);
  controllerTransport = named.get();
  OpenReady();
  // Another program's transfer to the same keyboard holds its lock.
  OtherProgramsTransfer other(node);
  ASSERT_TRUE(other.Holds());
  const std::size_t before = keyboard.ReceivedReports().size();
  FlashFile(WriteFile("segment1.bin", Pattern(2000)));
  ASSERT_TRUE(WaitUntil([&] { return prompts.asked.filter("message").size() == 1; }));
  const QString message = prompts.asked.filter("message")[0];
  EXPECT_TRUE(message.startsWith(
      "message: The transfer did not start: another transfer to this keyboard is under way"))
      << message.toStdString();
  EXPECT_EQ(keyboard.ReceivedReports().size(), before);
  ExpectReadyForAnotherTry();
}

TEST_F(TransferWindowTest, ClosingTheMainWindowStopsATransferAndClosesWithoutACommand) {
  OpenReady();
  keyboard.SetReportInterval(std::chrono::milliseconds(1));
  FlashFile(WriteFile("segment1.bin", Pattern(64 * 1024)));
  ASSERT_TRUE(
      keyboard.WaitForReports(keyboard.ReceivedReports().size() + 20, std::chrono::seconds(5)));
  window->close();
  ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); }));
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_FALSE(images[0].complete);
  // A keyboard cut off mid-image would take a close command for image data: none is sent.
  EXPECT_FALSE(SentClose());
  EXPECT_FALSE(controller->deviceLink().IsOpen());
  EXPECT_FALSE(CopyExists());
  EXPECT_FALSE(controller->IsTransferRunning());
}

// Keyboard: Bluetooth 0807060501 model 040302, mainboard 1817161511 model 141312.
TEST_F(TransferWindowTest, AutoUpdateShowsItsDecisions) {
  struct Case {
    const char* name;
    std::vector<QString> files;
    QStringList messages;
    int transfers;
  };
  const Case cases[] = {
      {"equal numbers",
       {"segment1_08070605040302"
        "01.bin",
        "segment2_18171615141312"
        "11.bin"},
       {"message: Bluetooth is the latest version", "message: Mainboard is the latest version"},
       0},
      {"28 characters and another model",
       {"segment1_08070606040302"
        "01.bi",
        "segment2_18171616999999"
        "11.bin"},
       {},
       0},
      {"both newer, hexadecimal",
       {"segment1_0807060a040302"
        "01.bin",
        "segment2_1817161f141312"
        "11.bin"},
       {"message: Bluetooth is being updated, \nmainboard need update next time"},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    for (const QString& name : c.files)
      WriteFile(name, Pattern(64));
    if (!window) OpenReady();
    prompts.asked.clear();
    CompletionWatcher completion(/*pressButton=*/true);
    QTest::mouseClick(FirmwareControl(kIdcAutoUpdate), Qt::LeftButton);
    EXPECT_EQ(prompts.asked, c.messages);
    if (c.transfers == 0) {
      EXPECT_FALSE(controller->IsTransferRunning());
      EXPECT_EQ(ImagesReceived(), 0u);
      continue;
    }
    ASSERT_TRUE(WaitUntil([&] { return WindowsClosed(); }));
    const auto images = keyboard.ReceivedImages();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].command, CodeOf(Command::kBluetoothFirmware));
    EXPECT_EQ(images[0].bytes, Pattern(64));
    EXPECT_TRUE(images[0].sumsMatched);
  }
}

TEST_F(TransferWindowTest, AutoUpdateGoesOnOnlyOnceEachMessageIsConfirmed) {
  OpenReady();
  WriteFile("segment1_0807060504030201.bin", Pattern(64));  // equal: a message
  WriteFile("segment2_1817161f14131211.bin", Pattern(64));  // newer: a transfer
  prompts.holdMessages = true;
  CompletionWatcher completion(/*pressButton=*/true);
  QTest::mouseClick(FirmwareControl(kIdcAutoUpdate), Qt::LeftButton);
  EXPECT_EQ(prompts.asked, QStringList{"message: Bluetooth is the latest version"});
  EXPECT_FALSE(controller->IsTransferRunning());
  // A second press while the message is on screen starts nothing either, and the log says so
  // without speaking of a transfer that does not run.
  log.Clear();
  QTest::mouseClick(FirmwareControl(kIdcAutoUpdate), Qt::LeftButton);
  EXPECT_EQ(prompts.asked.size(), 1);
  EXPECT_TRUE(
      log.Contains("Auto Update waits for its message to be confirmed and then goes on; "
                   "this press starts nothing"));
  EXPECT_FALSE(log.Contains("A transfer is running"));
  ASSERT_TRUE(prompts.ConfirmMessage());
  EXPECT_TRUE(controller->IsTransferRunning());
  ASSERT_TRUE(WaitUntil([&] { return WindowsClosed(); }));
  ASSERT_EQ(ImagesReceived(), 1u);
  EXPECT_EQ(keyboard.ReceivedImages()[0].command, CodeOf(Command::kMainboardFirmware));
}

// A name that begins "segment2" and also holds "segment1" is compared with the mainboard's
// version, so it goes to the mainboard, not where Update would guess from the name.
TEST_F(TransferWindowTest, AutoUpdateSendsToTheProcessorItCompared) {
  OpenReady();
  WriteFile("segment2_1817161514131212_segment1.bin", Pattern(64));
  CompletionWatcher completion(/*pressButton=*/true);
  QTest::mouseClick(FirmwareControl(kIdcAutoUpdate), Qt::LeftButton);
  EXPECT_EQ(prompts.asked, QStringList{});
  ASSERT_TRUE(WaitUntil([&] { return WindowsClosed(); }));
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, CodeOf(Command::kMainboardFirmware));
  EXPECT_EQ(images[0].bytes, Pattern(64));
}

TEST_F(TransferWindowTest, LayoutUploadSendsTheImageAndEndsTheProgram) {
  OpenReady();
  const Bytes image = Pattern(kLayoutConfigImageSize, 3);
  LayoutConfigImage sent{};
  std::copy(image.begin(), image.end(), sent.begin());
  CompletionWatcher completion(/*pressButton=*/false);
  UploadLayout(DeviceName{}, sent);
  ASSERT_TRUE(WaitUntil([&] { return completion.timesShown == 1; }));
  const auto images = keyboard.ReceivedImages();
  ASSERT_EQ(images.size(), 1u);
  EXPECT_EQ(images[0].command, CodeOf(Command::kLayoutConfig));
  EXPECT_EQ(images[0].bytes, image);
  EXPECT_TRUE(images[0].sumsMatched);
  EXPECT_TRUE(keyboard.ReceivedNames().empty());
  QFile written(QDir(folder.path()).filePath("layout_config.bin"));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QByteArray bytes = written.readAll();
  EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), image);
  // No progress text for a layout.
  EXPECT_TRUE(FirmwareText().startsWith("Firmware Versions:"));
  ASSERT_TRUE(WaitUntil([&] { return WindowsClosed(); }));
  EXPECT_TRUE(SentClose());
}

TEST_F(TransferWindowTest, LayoutUploadRejectedSaysProgramErrorAndLeavesTheWindowsOpen) {
  OpenReady();
  keyboard.RejectBlock(2);
  UploadLayout({'Q', 'm'}, LayoutConfigImage{});
  EXPECT_EQ(prompts.asked, QStringList{"message: Program error. Please try again!"});
  EXPECT_EQ(keyboard.ReceivedNames().size(), 1u);
  ExpectReadyForAnotherTry();
  EXPECT_TRUE(TransferStatus().contains("rejected block 3")) << TransferStatus().toStdString();
}

TEST_F(TransferWindowTest, LayoutFileThatCannotBeWrittenIsReportedAndNothingIsSent) {
  OpenReady();
  // A folder where the file should go: no file can be put in its place.
  ASSERT_TRUE(QDir(folder.path()).mkdir("layout_config.bin"));
  UploadLayout(DeviceName{}, LayoutConfigImage{});
  ASSERT_EQ(prompts.asked.size(), 1);
  EXPECT_TRUE(prompts.asked[0].startsWith("message: Cannot write layout_config.bin: "))
      << prompts.asked[0].toStdString();
  EXPECT_EQ(ImagesReceived(), 0u);
  ExpectReadyForAnotherTry();
}

}  // namespace
}  // namespace quellmark
