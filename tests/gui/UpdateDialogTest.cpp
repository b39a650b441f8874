// SPDX-License-Identifier: GPL-3.0-or-later
#include <QKeyEvent>
#include <QSignalSpy>

#include "UpdateWindowFixture.h"
#include "device/CommandCodes.h"
#include "gui/layout/CLayout.h"

namespace quellmark {
namespace {

using testing::UpdateWindowFixture;
using testing::WaitUntil;

constexpr std::uint8_t kReadinessCode = CodeOf(Command::kReadiness);

class UpdateDialogTest : public UpdateWindowFixture {
 protected:
  void SetUp() override { keyboard.SetVersionRecord(ExampleRecord()); }

  long ReadinessQueries() const {
    const auto commands = keyboard.ReceivedCommands();
    return std::count(commands.begin(), commands.end(), kReadinessCode);
  }
};

TEST_F(UpdateDialogTest, NoToTheQuestionDoesNothing) {
  OpenConnected(0);
  QTest::mouseClick(Control(kIdcAdvance), Qt::LeftButton);
  EXPECT_EQ(prompts.asked, QStringList{"question: Advance: Do you want to upgrade the firmware,\n"
                                       "or change the layout?"});
  EXPECT_FALSE(Firmware().isVisible());
  EXPECT_EQ(ReadinessQueries(), 0);
}

TEST_F(UpdateDialogTest, OpensFromTheTemplateWithButtonsDisabledUntilTheKeyboardIsReady) {
  constexpr int kNotReady = 4;
  keyboard.SetNotReadyQueries(kNotReady);
  OpenConnected(0);
  OpenUpdateDialog();
  EXPECT_EQ(Firmware().windowTitle(), "Firmware / Layout");
  EXPECT_EQ(FirmwareText(), "");
  EXPECT_EQ(FirmwareButtons(), (std::vector<bool>{false, false, false, false}));
  long queriesWhenEnabled = -1;
  ASSERT_TRUE(WaitUntil([&] {
    if (FirmwareButtons() != std::vector<bool>{false, false, false, false} &&
        queriesWhenEnabled < 0)
      queriesWhenEnabled = ReadinessQueries();
    return FirmwareText().startsWith("Firmware Versions:");
  }));
  EXPECT_TRUE(FirmwareButtonsEnabled());
  // Enabled only after the query that was answered ready.
  EXPECT_GE(queriesWhenEnabled, kNotReady + 1);
  EXPECT_EQ(ReadinessQueries(), kNotReady + 1);
}

TEST_F(UpdateDialogTest, ShowsTheVersionsAndKeepsTheirTexts) {
  OpenConnected(0);
  OpenUpdateDialogAndReadVersions();
  EXPECT_EQ(FirmwareText().toStdString(),
            "Firmware Versions:\nBluetooth-0807060504030201\nMainboard-1817161514131211");
  const KeyboardVersionTexts texts = Firmware().versionTexts();
  EXPECT_EQ(texts.bluetoothNumber, "0807060501");
  EXPECT_EQ(texts.bluetoothModel, "040302");
  EXPECT_EQ(texts.mainboardNumber, "1817161511");
  EXPECT_EQ(texts.mainboardModel, "141312");
}

TEST_F(UpdateDialogTest, UnknownVersionsSayUnknownAndLeaveTheTextsEmpty) {
  VirtualKeyboard::VersionRecord record;
  record.fill(0x00);
  record[0] = record[7] = record[8] = record[15] = 0xFF;
  keyboard.SetVersionRecord(record);
  OpenConnected(0);
  OpenUpdateDialogAndReadVersions();
  EXPECT_EQ(FirmwareText().toStdString(), "Firmware Versions:Unknown");
  EXPECT_EQ(Firmware().versionTexts(), KeyboardVersionTexts{});
}

TEST_F(UpdateDialogTest, ReopeningKeepsTheFileAndTheTextsUntilANewReadoutReplacesThem) {
  OpenConnected(0);
  OpenUpdateDialogAndReadVersions();
  const KeyboardVersionTexts first = Firmware().versionTexts();
  prompts.chosenFiles.push_back("/some/folder/segment1 x.bin");
  QTest::mouseClick(FirmwareControl(kIdcFile), Qt::LeftButton);
  EXPECT_EQ(FirmwareText().toStdString(), "File:\n</some/folder/segment1 x.bin>");
  QTest::keyClick(&Firmware(), Qt::Key_Escape);
  ASSERT_FALSE(Firmware().isVisible());

  // Unknown versions leave no texts: Auto Update must not compare with the earlier ones.
  VirtualKeyboard::VersionRecord unknown;
  unknown.fill(0xFF);
  keyboard.SetVersionRecord(unknown);
  OpenUpdateDialog();
  EXPECT_EQ(FirmwareText(), "");
  EXPECT_EQ(Firmware().filePath(), "/some/folder/segment1 x.bin");
  ASSERT_TRUE(WaitUntil([&] { return FirmwareText() == "Firmware Versions:Unknown"; }));
  EXPECT_EQ(Firmware().versionTexts(), KeyboardVersionTexts{});
  EXPECT_NE(first, KeyboardVersionTexts{});
  Firmware().close();

  auto newer = ExampleRecord();
  newer[0] = 0x09;
  keyboard.SetVersionRecord(newer);
  OpenUpdateDialogAndReadVersions();
  EXPECT_EQ(Firmware().versionTexts().bluetoothNumber, "0807060509");
  EXPECT_EQ(Firmware().filePath(), "/some/folder/segment1 x.bin");
}

// A second version reply that does not come makes the versions unknown, as the all-0xFF record
// does: the unknown text, no texts (none of the earlier opening either), and Auto Update sends
// nothing, though one file is newer than the earlier opening's mainboard and another newer
// than a mainboard made up from the first reply repeated.
TEST_F(UpdateDialogTest, AMissingVersionReplyMakesTheVersionsUnknownAndAutoUpdateSendsNothing) {
  OpenConnected(0);
  OpenUpdateDialogAndReadVersions();
  ASSERT_NE(Firmware().versionTexts(), KeyboardVersionTexts{});
  Firmware().close();
  WriteFile(
      "segment2_18171616141312"
      "11.bin",
      Pattern(64));
  WriteFile(
      "segment2_03020116141312"
      "11.bin",
      Pattern(64));

  keyboard.SetFault(CodeOf(Command::kVersions), TestKeyboard::Fault::kLastReplyMissing);
  OpenUpdateDialog();
  ASSERT_TRUE(WaitUntil([&] { return FirmwareText().startsWith("Firmware Versions:"); }));
  EXPECT_EQ(FirmwareText().toStdString(), "Firmware Versions:Unknown");
  EXPECT_EQ(Firmware().versionTexts(), KeyboardVersionTexts{});
  prompts.asked.clear();
  QTest::mouseClick(FirmwareControl(kIdcAutoUpdate), Qt::LeftButton);
  EXPECT_EQ(prompts.asked, QStringList{});
  EXPECT_FALSE(controller->IsTransferRunning());
  EXPECT_EQ(ImagesReceived(), 0u);
}

// Closing while the readout polls a keyboard that is never ready, and while it waits for an
// answer that takes an hour: the dialog closes at once, stays as it was left, and the readout
// has ended (the next opening's readout starts only after it and reads the versions).
TEST_F(UpdateDialogTest, ClosingStopsTheReadoutAtOnceAndNeverTouchesTheClosedDialog) {
  auto timings = FastTimings();
  timings.link.replyWait = std::chrono::hours(1);
  keyboard.SetClickCount(3);
  Open(timings);
  ASSERT_TRUE(WaitUntil([&] { return ButtonsEnabled() && window->clickCount() == 3; }));

  struct Case {
    const char* name;
    bool escape;
    std::function<void()> setUp;
  };
  const Case cases[] = {
      {"polling", true, [&] { keyboard.SetNotReadyQueries(1'000'000); }},
      {"waiting", false, [&] { keyboard.SetFault(kReadinessCode, TestKeyboard::Fault::kNoReply); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setUp();
    const long before = ReadinessQueries();
    OpenUpdateDialog();
    ASSERT_TRUE(WaitUntil([&] { return ReadinessQueries() >= before + 1; }));
    if (c.escape)
      QTest::keyClick(&Firmware(), Qt::Key_Escape);
    else
      Firmware().close();
    EXPECT_FALSE(Firmware().isVisible());
    // Whatever the stopped readout had under way, the closed dialog keeps its state.
    keyboard.SetNotReadyQueries(0);
    keyboard.ClearFaults();
    QCoreApplication::processEvents();
    EXPECT_EQ(FirmwareButtons(), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(FirmwareText(), "");
  }
  OpenUpdateDialogAndReadVersions();
  EXPECT_TRUE(FirmwareButtonsEnabled());
}

TEST_F(UpdateDialogTest, UpdateWithoutAFileSaysSoAndAFileOfNoProcessorIsNotSent) {
  OpenConnected(0);
  OpenUpdateDialogAndReadVersions();
  prompts.asked.clear();
  QTest::mouseClick(FirmwareControl(kIdcUpdate), Qt::LeftButton);
  EXPECT_EQ(prompts.asked, QStringList{"message: File not exist!"});
  FlashFile(WriteFile("firmware.bin", Pattern(100)));
  EXPECT_FALSE(controller->IsTransferRunning());
  EXPECT_TRUE(FirmwareButtonsEnabled());
  EXPECT_EQ(prompts.asked, (QStringList{"message: File not exist!", "file-open"}));
}

// Every button goes with the keyboard: the focus moves once, to the text above them, which a
// screen reader reads there and which then says that no keyboard is connected.
// Without the keyboard only the two Update buttons go: File and Config stay, for a layout is
// written with or without a keyboard.
TEST_F(UpdateDialogTest, UnplugMovesTheFocusOnceToTheTextThatSaysSo) {
  OpenConnected(0);
  OpenUpdateDialogAndReadVersions();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Firmware()));
  auto* text = FirmwareControl(kIdcFirmwareText);
  EXPECT_TRUE(text->accessibleDescription().isEmpty());
  FirmwareControl(kIdcUpdate)->setFocus(Qt::TabFocusReason);
  QSignalSpy changes(qApp, &QApplication::focusChanged);
  keyboard.Unplug();
  ASSERT_TRUE(WaitUntil([&] {
    return FirmwareButtons() == std::vector<bool>{true, false, false, true};
  }));
  EXPECT_EQ(QApplication::focusWidget(), text);
  EXPECT_EQ(changes.size(), 1);
  EXPECT_EQ(text->accessibleDescription(), "No keyboard connected");
  // A layout is edited without the keyboard.
  QTest::mouseClick(FirmwareControl(kIdcConfig), Qt::LeftButton);
  ASSERT_NE(Firmware().layoutDialog(), nullptr);
  EXPECT_TRUE(Firmware().layoutDialog()->isVisible());
  Firmware().layoutDialog()->close();
  keyboard.Plug();
  ASSERT_TRUE(WaitUntil([&] { return FirmwareButtonsEnabled(); }));
  EXPECT_TRUE(text->accessibleDescription().isEmpty());
}

}  // namespace
}  // namespace quellmark
