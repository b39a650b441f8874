// SPDX-License-Identifier: GPL-3.0-or-later
// How the program ends from each state of its windows, and why the layout dialog outlives its
// upload.

#include <QAbstractButton>
#include <QPointer>
#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>
#include <optional>

#include "UpdateWindowFixture.h"
#include "gui/ProgramEnd.h"
#include "gui/TerminationSignals.h"
#include "gui/layout/CLayout.h"
#include "gui/update/CExit.h"
#include "res/LayoutDialogTemplate.h"

namespace quellmark {
namespace {

using testing::UpdateWindowFixture;
using testing::WaitUntil;

class ProgramEndFixture : public UpdateWindowFixture {
 protected:
  void SetUp() override { keyboard.SetVersionRecord(ExampleRecord()); }

  CLayout* OpenLayoutDialog() {
    QTest::mouseClick(FirmwareControl(kIdcConfig), Qt::LeftButton);
    CLayout* layout = Firmware().layoutDialog();
    EXPECT_TRUE(layout != nullptr && layout->isVisible());
    return layout;
  }
  // Presses OK in the layout dialog with a keyboard slow enough that the upload is still running
  // when the test goes on.
  void StartUpload(CLayout& layout) {
    keyboard.SetReportInterval(std::chrono::milliseconds(1));
    FindControl<QAbstractButton>(layout, kIdcLayoutOk)->click();
    ASSERT_TRUE(layout.IsUploading());
    ASSERT_TRUE(
        keyboard.WaitForReports(keyboard.ReceivedReports().size() + 10, std::chrono::seconds(5)));
  }
  static bool AnyWindowVisible() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(),
                       [](const QWidget* window) { return window->isVisible(); });
  }
};

enum class OpenAtTheEnd { kMainWindow, kUpdateDialog, kLayoutDialog, kLayoutUpload };

class ProgramEndTest : public ProgramEndFixture,
                       public ::testing::WithParamInterface<OpenAtTheEnd> {};

TEST_P(ProgramEndTest, SigtermClosesEveryWindowAfterTheCloseCommandAndEndsTheProgram) {
  const OpenAtTheEnd state = GetParam();
  OpenConnected(0);
  if (state != OpenAtTheEnd::kMainWindow) OpenUpdateDialogAndReadVersions();
  QPointer<CLayout> layout;
  if (state == OpenAtTheEnd::kLayoutDialog || state == OpenAtTheEnd::kLayoutUpload)
    layout = OpenLayoutDialog();
  if (state == OpenAtTheEnd::kLayoutUpload) StartUpload(*layout);

  TerminationSignals termination;
  std::optional<int> status;
  ConnectProgramEnd(termination, *window, *controller, [&](int s) { status = s; });
  std::raise(SIGTERM);
  ASSERT_TRUE(WaitUntil([&] { return status.has_value(); }));

  EXPECT_FALSE(AnyWindowVisible());
  EXPECT_TRUE(layout.isNull() || !layout->isVisible());
  EXPECT_FALSE(controller->IsTransferRunning());
  EXPECT_FALSE(controller->deviceLink().IsOpen());
  ASSERT_FALSE(keyboard.ReceivedReports().empty());
  if (state == OpenAtTheEnd::kLayoutUpload) {
    // Cut short in the middle of the image, where a command would be taken for image data:
    // no close command, and the signal's status, as the command line exits.
    ASSERT_EQ(ImagesReceived(), 1u);
    EXPECT_FALSE(keyboard.ReceivedImages()[0].complete);
    const std::vector<std::uint8_t> commands = keyboard.ReceivedCommands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), kCloseCode), 0);
    EXPECT_EQ(*status, 128 + SIGTERM);
  } else {
    EXPECT_EQ(keyboard.ReceivedReports().back()[1], kCloseCode);
    EXPECT_EQ(*status, 0);
  }
}

// X11 hands a DestroyNotify over as 32 bytes: the code 17, and the window destroyed at byte 8.
std::array<std::uint8_t, 32> DestroyNotify(std::uint32_t window, std::uint8_t code = 17) {
  std::array<std::uint8_t, 32> event{};
  event[0] = code;
  std::memcpy(event.data() + 8, &window, sizeof window);
  return event;
}

// `xdotool windowclose` destroys the main window's X11 window behind Qt's back: the program ends
// as its close box ends it, with the close command. Other windows' ends and other events do not.
TEST_F(ProgramEndFixture, TheMainWindowDestroyedByAnotherProgramEndsTheProgramAsACloseDoes) {
  OpenConnected(0);
  TerminationSignals termination;
  std::optional<int> status;
  ConnectProgramEnd(termination, *window, *controller, [&](int s) { status = s; });
  const std::unique_ptr<WindowDestroyedByOthers> watch = CloseWhenWindowDestroyed(*window);
  const auto id = static_cast<std::uint32_t>(window->winId());
  for (auto other : {DestroyNotify(id + 1), DestroyNotify(id, 18)})
    EXPECT_FALSE(watch->nativeEventFilter("xcb_generic_event_t", other.data(), nullptr));
  auto elsewhere = DestroyNotify(id);
  EXPECT_FALSE(watch->nativeEventFilter("windows_generic_MSG", elsewhere.data(), nullptr));
  QCoreApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(status.has_value());

  auto destroyed = DestroyNotify(id, 17 | 0x80);  // sent by another client
  EXPECT_FALSE(watch->nativeEventFilter("xcb_generic_event_t", destroyed.data(), nullptr));
  ASSERT_TRUE(WaitUntil([&] { return status.has_value(); }));
  EXPECT_EQ(*status, 0);
  EXPECT_FALSE(AnyWindowVisible());
  EXPECT_EQ(keyboard.ReceivedReports().back()[1], kCloseCode);
}

TEST(ExitStatusAfterCloseTest, TheSignalsStatusOnlyWhenItCutATransferShort) {
  EXPECT_EQ(ExitStatusAfterClose(SIGTERM, true), 143);
  EXPECT_EQ(ExitStatusAfterClose(SIGINT, true), 130);
  EXPECT_EQ(ExitStatusAfterClose(SIGTERM, false), 0);
  EXPECT_EQ(ExitStatusAfterClose(0, true), 0);
}

std::string StateName(const ::testing::TestParamInfo<OpenAtTheEnd>& info) {
  constexpr const char* kNames[] = {"MainWindow", "UpdateDialog", "LayoutDialog", "LayoutUpload"};
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(WindowStates, ProgramEndTest,
                         ::testing::Values(OpenAtTheEnd::kMainWindow, OpenAtTheEnd::kUpdateDialog,
                                           OpenAtTheEnd::kLayoutDialog,
                                           OpenAtTheEnd::kLayoutUpload),
                         StateName);

TEST_F(ProgramEndFixture, TheLayoutDialogEndsOnlyAfterItsUploadAndTheCompletionDialog) {
  OpenConnected(0);
  OpenUpdateDialogAndReadVersions();
  testing::CompletionWatcher completion(/*pressButton=*/false);
  QPointer<CLayout> layout = OpenLayoutDialog();
  StartUpload(*layout);
  // A second OK, Esc and the close box cannot end it while the upload runs.
  FindControl<QAbstractButton>(*layout, kIdcLayoutOk)->click();
  QTest::keyClick(layout, Qt::Key_Escape);
  layout->reject();
  layout->close();
  QCoreApplication::processEvents();
  ASSERT_FALSE(layout.isNull());
  EXPECT_TRUE(layout->isVisible());
  EXPECT_TRUE(controller->IsTransferRunning());

  ASSERT_TRUE(WaitUntil([&] { return completion.timesShown == 1; }));
  ASSERT_EQ(ImagesReceived(), 1u);
  EXPECT_TRUE(keyboard.ReceivedImages()[0].complete);
  EXPECT_TRUE(keyboard.ReceivedImages()[0].sumsMatched);
  // The completion dialog runs on top of the layout dialog, which ends after it.
  ASSERT_FALSE(layout.isNull());
  EXPECT_TRUE(layout->isVisible());
  CExit* exitDialog = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* found = qobject_cast<CExit*>(widget); found != nullptr && found->isVisible())
      exitDialog = found;
  }
  ASSERT_NE(exitDialog, nullptr);
  EXPECT_EQ(exitDialog->parentWidget(), layout.data());
  EXPECT_TRUE(exitDialog->isEnabled());
  exitDialog->accept();
  ASSERT_TRUE(WaitUntil([&] { return WindowsClosed(); }));
  EXPECT_TRUE(layout.isNull() || !layout->isVisible());
}

}  // namespace
}  // namespace quellmark
