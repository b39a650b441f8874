// SPDX-License-Identifier: GPL-3.0-or-later
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QSlider>
#include <QTest>
#include <atomic>

#include "MainWindowFixture.h"
#include "PixelProbe.h"
#include "device/CommandCodes.h"
#include "gui/CellHeightFont.h"
#include "layout/LayoutConfigImage.h"
#include "support/NodeNamedTransport.h"
#include "support/OtherProgramsTransfer.h"

namespace quellmark {
namespace {

using testing::MainWindowFixture;
using testing::NodeNamedTransport;
using testing::OtherProgramsTransfer;
using testing::WaitUntil;

constexpr std::uint8_t kIdentifyCode = CodeOf(Command::kIdentify);
constexpr std::uint8_t kReadCounterCode = CodeOf(Command::kReadCounter);
constexpr std::uint8_t kResetCode = CodeOf(Command::kResetCounter);
constexpr std::uint8_t kLayoutCode = CodeOf(Command::kLayoutConfig);

using Commands = std::vector<std::uint8_t>;

// The ways a user or the program closes the window.
enum class CloseBy { kExitButton, kEscape, kCloseBox, kPostedClose };

std::string CloseByName(const ::testing::TestParamInfo<CloseBy>& info) {
  switch (info.param) {
    case CloseBy::kExitButton:
      return "ExitButton";
    case CloseBy::kEscape:
      return "Escape";
    case CloseBy::kCloseBox:
      return "CloseBox";
    case CloseBy::kPostedClose:
      return "PostedClose";
  }
  return "Unknown";
}

void Close(CQuellmarkDlg& window, CloseBy how) {
  switch (how) {
    case CloseBy::kExitButton:
      QTest::mouseClick(FindControl(window, kIdcExit), Qt::LeftButton);
      break;
    case CloseBy::kEscape:
      QTest::keyClick(&window, Qt::Key_Escape);
      break;
    case CloseBy::kCloseBox:
      window.close();
      break;
    case CloseBy::kPostedClose:
      QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
      break;
  }
}

using MainWindowTest = MainWindowFixture;

TEST_F(MainWindowTest, StartsWithoutKeyboardSearchingWithButtonsDisabled) {
  keyboard.Unplug();
  Open();
  EXPECT_TRUE(ButtonsDisabled());
  EXPECT_EQ(Control<QLabel>(kIdcLimitValue)->text().toStdString(), "1,000");
  EXPECT_EQ(window->clickLimit(), 1000.0f);
  EXPECT_EQ(window->clickCount(), 0.0f);
  EXPECT_TRUE(WaitUntil([&] { return GaugeShows(0, 1000); }));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

TEST_F(MainWindowTest, LabelsUseTheirColoursAndFontsAndShowTheirWholeText) {
  Open();
  auto* value = Control<QLabel>(kIdcLimitValue);
  auto* caption = Control<QLabel>(kIdcLimitCaption);
  EXPECT_EQ(value->palette().color(QPalette::WindowText), QColor(0, 188, 212));
  EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(141, 141, 141));
  EXPECT_EQ(value->font().pixelSize(), FontWithCellHeight(QStringLiteral("Arial"), 24).pixelSize());
  EXPECT_EQ(caption->font().pixelSize(),
            FontWithCellHeight(QStringLiteral("Arial"), 20).pixelSize());
  const QFontMetricsF metrics(caption->font());
  EXPECT_NEAR(metrics.ascent() + metrics.descent(), 20, 1);
  EXPECT_GE(caption->height(), caption->heightForWidth(caption->width()));
  EXPECT_LE(caption->geometry().bottom(), window->height());
}

class CloseWithoutKeyboardTest : public MainWindowFixture,
                                 public ::testing::WithParamInterface<CloseBy> {};

TEST_P(CloseWithoutKeyboardTest, StillClosesAndLogsThatNoDeviceIsThere) {
  keyboard.Unplug();
  Open();
  QSignalSpy finished(window.get(), &QDialog::finished);
  Close(*window, GetParam());
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(log.Contains("Can't find device!"));
  EXPECT_TRUE(keyboard.ReceivedReports().empty());
}

// The Exit button is disabled without a keyboard.
INSTANTIATE_TEST_SUITE_P(Ways, CloseWithoutKeyboardTest,
                         ::testing::Values(CloseBy::kEscape, CloseBy::kCloseBox,
                                           CloseBy::kPostedClose),
                         CloseByName);

TEST_F(MainWindowTest, ConnectsIdentifiesTwiceThenReadsTheCounter) {
  keyboard.SetClickCount(250);
  Open();
  ASSERT_TRUE(WaitUntil([&] { return ButtonsEnabled(); }));
  ASSERT_TRUE(keyboard.WaitForReports(5, std::chrono::seconds(5)));
  EXPECT_EQ(keyboard.ReceivedCommands(),
            (Commands{kIdentifyCode, kIdentifyCode, kReadCounterCode}));
  EXPECT_EQ(keyboard.ReceivedIdentifications().size(), 2u);
  ASSERT_TRUE(WaitUntil([&] { return window->clickCount() == 250.0f; }));
  EXPECT_TRUE(WaitUntil([&] { return GaugeShows(250, 1000); }));
}

struct SliderCase {
  int position;
  const char* label;
  float limit;
};

class LimitSliderTest : public MainWindowFixture,
                        public ::testing::WithParamInterface<SliderCase> {};

TEST_P(LimitSliderTest, SetsLabelLimitAndGaugeProportion) {
  OpenConnected(250);
  auto* slider = Control<QSlider>(kIdcLimitSlider);
  slider->setValue(500);  // away from the start, so every case is a change
  slider->setValue(GetParam().position);
  EXPECT_EQ(Control<QLabel>(kIdcLimitValue)->text().toStdString(), GetParam().label);
  EXPECT_EQ(window->clickLimit(), GetParam().limit);
  EXPECT_TRUE(WaitUntil([&] { return GaugeShows(250, GetParam().limit); }));
}

INSTANTIATE_TEST_SUITE_P(Positions, LimitSliderTest,
                         ::testing::Values(SliderCase{1, "1,000,000", 1'000'000.0f},
                                           SliderCase{2, "999,000", 999'000.0f},
                                           SliderCase{1000, "1,000", 1'000.0f}),
                         [](const ::testing::TestParamInfo<SliderCase>& slider) {
                           return "Position" + std::to_string(slider.param.position);
                         });

TEST_F(MainWindowTest, ArrowUpMovesTheThumbUpAndRaisesTheLimit) {
  Open();
  auto* slider = Control<QSlider>(kIdcLimitSlider);
  slider->setFocus();
  QTest::keyClick(slider, Qt::Key_Up);
  EXPECT_EQ(slider->value(), 999);
  EXPECT_EQ(Control<QLabel>(kIdcLimitValue)->text().toStdString(), "2,000");
  QTest::keyClick(slider, Qt::Key_Down);
  EXPECT_EQ(Control<QLabel>(kIdcLimitValue)->text().toStdString(), "1,000");
}

TEST_F(MainWindowTest, FollowsTheKeyboardBeingPulledOutAndPluggedBackIn) {
  OpenConnected(250);
  keyboard.Unplug();
  ASSERT_TRUE(WaitUntil([&] { return ButtonsDisabled(); }));
  EXPECT_FALSE(controller->deviceLink().IsConnected());
  // The gauge keeps the last count while the keyboard is away.
  EXPECT_EQ(window->clickCount(), 250.0f);

  keyboard.SetClickCount(700);
  keyboard.Plug();
  ASSERT_TRUE(WaitUntil([&] { return ButtonsEnabled(); }));
  ASSERT_TRUE(keyboard.WaitForReports(5, std::chrono::seconds(5)));
  EXPECT_EQ(keyboard.ReceivedCommands(),
            (Commands{kIdentifyCode, kIdentifyCode, kReadCounterCode}));
  EXPECT_TRUE(WaitUntil([&] { return window->clickCount() == 700.0f && GaugeShows(700, 1000); }));
}

// Pulling the keyboard out leaves the focus where it was when that stays usable; from a button
// that goes it moves, in one step, to the gauge, which says that the keyboard went and shows the
// focus as the other controls do. Plugging it back in moves nothing.
// Each start on a window and keyboard of its own: a window closed before would still be
// talking to the keyboard while the next one connects.
class UnplugFocusTest : public MainWindowFixture, public ::testing::WithParamInterface<int> {};

TEST_P(UnplugFocusTest, KeepsTheFocusOrMovesItOnceToTheGauge) {
  const int start = GetParam();
  OpenConnected(10);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Control(start)->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), Control(start));
  QWidget* const expected =
      start == kIdcLimitSlider ? Control(kIdcLimitSlider) : Control(kIdcGauge);
  QSignalSpy changes(qApp, &QApplication::focusChanged);
  keyboard.Unplug();
  ASSERT_TRUE(WaitUntil([&] { return ButtonsDisabled(); }));
  EXPECT_EQ(QApplication::focusWidget(), expected);
  EXPECT_EQ(changes.size(), expected == Control(start) ? 0 : 1);
  // The frame runs inside the gauge's square, left of the ring, only while it has the focus.
  const int side = Control(kIdcGauge)->height();
  const QColor frame = GaugeOnScreen().pixelColor(1, side / 4);
  EXPECT_EQ(testing::IsNear(frame, window->palette().color(QPalette::Highlight)),
            expected == Control(kIdcGauge));
  keyboard.Plug();
  ASSERT_TRUE(WaitUntil([&] { return ButtonsEnabled(); }));
  EXPECT_EQ(QApplication::focusWidget(), expected);
}

INSTANTIATE_TEST_SUITE_P(Starts, UnplugFocusTest,
                         ::testing::Values(kIdcReset, kIdcAdvance, kIdcExit, kIdcLimitSlider));

// The window opens with the focus on the slider, as it did before the gauge took Tab.
TEST_F(MainWindowTest, OpensWithTheFocusOnTheSliderAndTabReachesTheGauge) {
  OpenConnected(0);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  EXPECT_EQ(QApplication::focusWidget(), Control(kIdcLimitSlider));
  QTest::keyClick(Control(kIdcLimitSlider), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Control(kIdcGauge));
}

TEST_F(MainWindowTest, ResetResetsThenReadsAndShowsTheSecondReply) {
  OpenConnected(500);
  QTest::mouseClick(Control(kIdcReset), Qt::LeftButton);
  ASSERT_TRUE(keyboard.WaitForReports(2, std::chrono::seconds(5)));
  EXPECT_EQ(keyboard.ReceivedCommands(), (Commands{kResetCode, kReadCounterCode}));
  EXPECT_TRUE(WaitUntil([&] { return window->clickCount() == 0.0f && GaugeShows(0, 1000); }));
}

TEST_F(MainWindowTest, RefreshReadsTheCounterOnlyWhileTheKeyboardIsOpen) {
  OpenConnected(500);
  keyboard.AddClicks(25);
  controller->RefreshClickCount();
  ASSERT_TRUE(keyboard.WaitForReports(1, std::chrono::seconds(5)));
  EXPECT_EQ(keyboard.ReceivedCommands(), (Commands{kReadCounterCode}));
  EXPECT_TRUE(WaitUntil([&] { return window->clickCount() == 525.0f && GaugeShows(525, 1000); }));

  controller->deviceLink().CloseDevice();
  controller->RefreshClickCount();
  // Jobs run in order: once this one has run, a refresh queued before it would have too.
  std::atomic<bool> drained{false};
  controller->deviceWorker().Post([&] { drained = true; });
  ASSERT_TRUE(WaitUntil([&] { return drained.load(); }));
  EXPECT_EQ(keyboard.ReceivedCommands(), (Commands{kReadCounterCode}));
}

TEST_F(MainWindowTest, ResetWhileTheKeyboardIsSilentLeavesTheWindowResponsive) {
  OpenConnected(500);
  keyboard.SetFault(std::nullopt, TestKeyboard::Fault::kNoReply);
  QTest::mouseClick(Control(kIdcReset), Qt::LeftButton);
  // The GUI thread is free while the two exchanges wait for replies that never come.
  auto* slider = Control<QSlider>(kIdcLimitSlider);
  slider->setValue(1);
  EXPECT_EQ(Control<QLabel>(kIdcLimitValue)->text().toStdString(), "1,000,000");
  ASSERT_TRUE(keyboard.WaitForReports(2, std::chrono::seconds(5)));
  EXPECT_EQ(window->clickCount(), 500.0f);
}

class KeepAliveTest : public MainWindowFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(KeepAliveTest, IdentifiesUnlessATransferHoldsTheKeyboard) {
  const bool busy = GetParam();
  OpenConnected(1);
  if (busy) {
    ASSERT_TRUE(controller->StartLayoutUpload({}, LayoutConfigImage{}));
  }
  controller->KeepAlive();
  ASSERT_TRUE(WaitUntil([&] { return !controller->IsTransferRunning(); }));
  // Jobs run in order: whatever the keep-alive queued comes before the Reset's reports.
  QTest::mouseClick(Control(kIdcReset), Qt::LeftButton);
  const Commands expected = busy ? Commands{kLayoutCode, kResetCode, kReadCounterCode}
                                 : Commands{kIdentifyCode, kResetCode, kReadCounterCode};
  ASSERT_TRUE(WaitUntil([&] { return keyboard.ReceivedCommands().size() == expected.size(); }));
  ASSERT_TRUE(WaitUntil([&] { return window->clickCount() == 0.0f; }));
  EXPECT_EQ(keyboard.ReceivedCommands(), expected);
}

INSTANTIATE_TEST_SUITE_P(Busy, KeepAliveTest, ::testing::Bool());

TEST_F(MainWindowTest, KeepAliveTimerIdentifiesPeriodically) {
  keyboard.SetClickCount(1);
  MainWindowTimings timings = FastTimings();
  timings.keepAlive = std::chrono::milliseconds(20);
  Open(timings);
  ASSERT_TRUE(keyboard.WaitForReports(5, std::chrono::seconds(5)));
  const std::size_t afterConnect = keyboard.ReceivedCommands().size();
  // Two more identify exchanges (command and data report each) come from the timer alone.
  ASSERT_TRUE(WaitUntil([&] { return keyboard.ReceivedCommands().size() >= afterConnect + 2; }));
  const Commands commands = keyboard.ReceivedCommands();
  for (std::size_t i = afterConnect; i < commands.size(); ++i)
    EXPECT_EQ(commands[i], kIdentifyCode);
}

class CloseConnectedTest : public MainWindowFixture,
                           public ::testing::WithParamInterface<CloseBy> {};

TEST_P(CloseConnectedTest, SendsTheCloseCommandBeforeTheWindowEnds) {
  OpenConnected(42);
  Commands atFinish;
  bool linkOpenAtFinish = true;
  QObject::connect(window.get(), &QDialog::finished, [&] {
    atFinish = keyboard.ReceivedCommands();
    linkOpenAtFinish = controller->deviceLink().IsConnected();
  });
  QSignalSpy finished(window.get(), &QDialog::finished);
  Close(*window, GetParam());
  ASSERT_TRUE(finished.wait(5000));
  EXPECT_EQ(atFinish, (Commands{kCloseCode}));
  // The keyboard accepted the close, so the link let go of it.
  EXPECT_FALSE(linkOpenAtFinish);
  EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseConnectedTest,
                         ::testing::Values(CloseBy::kExitButton, CloseBy::kEscape,
                                           CloseBy::kCloseBox, CloseBy::kPostedClose),
                         CloseByName);

TEST_F(MainWindowTest, ClosesOnceEvenWhenAskedTwiceAndTheKeyboardIsSilent) {
  OpenConnected(42);
  keyboard.SetFault(std::nullopt, TestKeyboard::Fault::kNoReply);
  QSignalSpy finished(window.get(), &QDialog::finished);
  Close(*window, CloseBy::kEscape);
  Close(*window, CloseBy::kCloseBox);
  ASSERT_TRUE(finished.wait(5000));
  ASSERT_TRUE(keyboard.WaitForReports(1, std::chrono::seconds(5)));
  EXPECT_EQ(keyboard.ReceivedCommands(), (Commands{kCloseCode}));
  EXPECT_EQ(finished.size(), 1);
}

TEST_F(MainWindowTest, PressedAndDisabledButtonsPaintGrey) {
  OpenConnected(1);
  auto* reset = Control<OwnerDrawButton>(kIdcReset);
  auto* exitButton = Control<OwnerDrawButton>(kIdcExit);
  const QPoint face(4, reset->height() / 2);
  EXPECT_EQ(reset->grab().toImage().pixelColor(face), QColor(213, 0, 0));
  EXPECT_EQ(exitButton->grab().toImage().pixelColor(face), QColor(0, 188, 212));
  reset->setDown(true);
  EXPECT_EQ(reset->grab().toImage().pixelColor(face), QColor(204, 204, 204));
  reset->setDown(false);
  keyboard.Unplug();
  ASSERT_TRUE(WaitUntil([&] { return ButtonsDisabled(); }));
  EXPECT_EQ(exitButton->grab().toImage().pixelColor(face), QColor(204, 204, 204));
}

TEST_F(MainWindowTest, KeyboardThatCannotBeOpenedIsNamedWithTheReason) {
  keyboard.Unplug();
  transport.AddOtherInterface(
      {"virtual:locked", kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease});
  Open();
  ASSERT_TRUE(WaitUntil([&] { return log.Contains("virtual:locked"); }));
  EXPECT_EQ(log.Count("Cannot open the keyboard at virtual:locked - no such virtual device"), 1);
}

const QString kPermissionNotice = QStringLiteral(
    "Keyboard found but cannot be opened: permission denied (see the README on the udev rule)");

TEST_F(MainWindowTest, AKeyboardThatCannotBeOpenedSaysSoAndOpensOnceItCan) {
  keyboard.SetClickCount(300);
  transport.DenyAccess(true);  // listed before udev has applied the access rule
  Open();
  ASSERT_TRUE(WaitUntil([&] { return window->keyboardNotice() == kPermissionNotice; }));
  EXPECT_TRUE(WaitUntil([&] { return GaugeShowsNotice(kPermissionNotice); }));
  EXPECT_TRUE(ButtonsDisabled());
  EXPECT_EQ(Control<QLabel>(kIdcLimitValue)->text().toStdString(), "1,000");

  // The search goes on, so the keyboard opens as soon as access is granted, with no new
  // arrival; the failure was logged once, not at every pass.
  transport.DenyAccess(false);
  ASSERT_TRUE(WaitUntil([&] { return ButtonsEnabled(); }));
  ASSERT_TRUE(keyboard.WaitForReports(5, std::chrono::seconds(5)));
  EXPECT_EQ(keyboard.ReceivedCommands(),
            (Commands{kIdentifyCode, kIdentifyCode, kReadCounterCode}));
  EXPECT_TRUE(WaitUntil([&] { return window->keyboardNotice().isEmpty(); }));
  EXPECT_TRUE(WaitUntil([&] { return GaugeShows(300, 1000); }));
  EXPECT_EQ(log.Count("Cannot open the keyboard at virtual:quellmark"), 1);
}

TEST_F(MainWindowTest, TheArrivalThatFollowsAFailedOpenOpensTheKeyboard) {
  MainWindowTimings timings = FastTimings();
  timings.searchPeriod = std::chrono::hours(1);  // only the first pass and arrivals search
  transport.DenyAccess(true);
  Open(timings);
  ASSERT_TRUE(WaitUntil([&] { return window->keyboardNotice() == kPermissionNotice; }));

  // udev reports the node once its rule has run.
  transport.DenyAccess(false);
  watcher.ReportArrival(VirtualKeyboard::kPath);
  ASSERT_TRUE(WaitUntil([&] { return ButtonsEnabled(); }));
  ASSERT_TRUE(keyboard.WaitForReports(5, std::chrono::seconds(5)));
  EXPECT_TRUE(controller->deviceLink().IsOpen());
  EXPECT_TRUE(WaitUntil([&] { return window->keyboardNotice().isEmpty(); }));
}

TEST_F(MainWindowTest, AnotherProgramsTransferKeepsTheWindowOutUntilItEnds) {
  const std::string node = folder.filePath(QStringLiteral("hidraw0")).toStdString();
  { QFile(QString::fromStdString(node)).open(QIODevice::WriteOnly); }
  NodeNamedTransport named(transport, node);
  controllerTransport = &named;
  OpenConnected(250);
  const QString busy = QStringLiteral("Keyboard busy with a transfer by ") +
                       QString::fromStdString(OtherProgramsTransfer::Holder());
  {
    // A terminal's quellmarkctl begins a transfer to the keyboard the window has open.
    OtherProgramsTransfer other(node);
    ASSERT_TRUE(other.Holds());
    QTest::mouseClick(Control(kIdcReset), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return window->keyboardNotice() == busy; }));
    EXPECT_TRUE(ButtonsDisabled());
    EXPECT_FALSE(controller->deviceLink().IsOpen());
    EXPECT_TRUE(log.Contains("Nothing sent: the keyboard is busy with a transfer by"));
    // Nothing of the window reached the keyboard.
    EXPECT_TRUE(keyboard.ReceivedReports().empty());
    keyboard.SetClickCount(260);
  }
  // The transfer is over: the window connects again, and says nothing of it any more.
  ASSERT_TRUE(WaitUntil([&] { return ButtonsEnabled() && window->clickCount() == 260.0f; }));
  EXPECT_TRUE(window->keyboardNotice().isEmpty());
  EXPECT_EQ(keyboard.ReceivedCommands(),
            (Commands{kIdentifyCode, kIdentifyCode, kReadCounterCode}));
  // Both go before the transport they use.
  window.reset();
  controller.reset();
}

TEST_F(MainWindowTest, SearchesAgainWhenTheLinkClosesByItself) {
  OpenConnected(250);
  keyboard.SetClickCount(260);
  keyboard.DropConnections();  // reads fail, and no removal is reported
  ASSERT_TRUE(WaitUntil([&] { return keyboard.ReceivedReports().size() >= 5; }));
  EXPECT_EQ(keyboard.ReceivedCommands(),
            (Commands{kIdentifyCode, kIdentifyCode, kReadCounterCode}));
  EXPECT_TRUE(WaitUntil([&] { return ButtonsEnabled() && window->clickCount() == 260.0f; }));
}

TEST_F(MainWindowTest, OnlyTheKeyboardsOwnPathClosesOrReopensIt) {
  OpenConnected(250);
  // Jobs run in order: once this one has run, whatever the notifications queued has too.
  const auto drain = [&] {
    QCoreApplication::processEvents();
    std::atomic<bool> drained{false};
    controller->deviceWorker().Post([&] { drained = true; });
    return WaitUntil([&] { return drained.load(); });
  };
  for (const std::string path :
       {"/dev/hidraw9", "virtual:quellmark2", "virtual:quellmar", "quellmark", ""}) {
    watcher.ReportRemoval(path);
    watcher.ReportArrival(path);
    ASSERT_TRUE(drain());
    EXPECT_TRUE(controller->deviceLink().IsOpen()) << path;
    EXPECT_TRUE(ButtonsEnabled()) << path;
  }
  // The keyboard's own arrival while it is open runs no second connect sequence.
  watcher.ReportArrival(VirtualKeyboard::kPath);
  ASSERT_TRUE(drain());
  EXPECT_TRUE(keyboard.ReceivedReports().empty());

  // Its own removal closes it; still plugged in, it is found and opened again.
  watcher.ReportRemoval(VirtualKeyboard::kPath);
  ASSERT_TRUE(WaitUntil([&] { return keyboard.ReceivedReports().size() >= 5; }));
  EXPECT_EQ(keyboard.ReceivedCommands(),
            (Commands{kIdentifyCode, kIdentifyCode, kReadCounterCode}));
}

TEST_F(MainWindowTest, DestroyingTheWindowWhileSearchingStopsEverything) {
  keyboard.Unplug();
  Open();
  // Let a few search passes run, then destroy the window mid-search: it must return and leave
  // no connection open.
  keyboard.Plug();
  keyboard.Unplug();
  window.reset();
  controller.reset();
  EXPECT_EQ(keyboard.OpenConnections(), 0);
}

}  // namespace
}  // namespace quellmark
