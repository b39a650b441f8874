// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in the light and the dark palette: a keyboard focus that can be seen on every
// button and told apart from the default button, and text that stands out from its background.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include "MainWindowFixture.h"
#include "PixelProbe.h"
#include "gui/Appearance.h"
#include "gui/BrandColours.h"
#include "gui/layout/LayoutKeyGrid.h"
#include "res/FirmwareDialogTemplate.h"
#include "res/LayoutDialogTemplate.h"

namespace quellmark {
namespace {

using testing::ContrastRatio;
using testing::IsNear;
using testing::MainWindowFixture;
using testing::StrongestInk;

enum class Scheme { kLight, kDark };

std::string SchemeName(const ::testing::TestParamInfo<Scheme>& info) {
  return info.param == Scheme::kDark ? "Dark" : "Light";
}

// The program's look for one test; the application's style and palette as they were after it.
class AppearanceTest : public MainWindowFixture, public ::testing::WithParamInterface<Scheme> {
 protected:
  void SetUp() override {
    savedStyle_ = QApplication::style()->name();
    savedPalette_ = QApplication::palette();
    SetUpAppearance(GetParam() == Scheme::kDark);
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    QApplication::setStyle(savedStyle_);
    QApplication::setPalette(savedPalette_);
  }

  // |widget| as on screen, in device pixels, with the device pixel ratio to find points in it.
  static QImage Shot(QWidget& widget, qreal* ratio = nullptr) {
    const QPixmap pixmap = widget.grab();
    if (ratio != nullptr) *ratio = pixmap.devicePixelRatio();
    return pixmap.toImage();
  }

  // Tabs from |start| through |buttons| in their tab order; at each stop exactly the focused
  // button shows |frame| at |probe| (device-independent pixels from its left edge, mid-height).
  static void ExpectFocusFollowsTab(QWidget& start, const std::vector<QAbstractButton*>& buttons,
                                    QColor frame, int probe) {
    start.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitForWindowActive(start.window()));
    for (std::size_t stop = 0; stop < buttons.size(); ++stop) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      ASSERT_TRUE(buttons[stop]->hasFocus()) << "stop " << stop;
      for (QAbstractButton* button : buttons) {
        qreal ratio = 1;
        const QImage image = Shot(*button, &ratio);
        const QColor at = image.pixelColor(static_cast<int>(probe * ratio),
                                           static_cast<int>(button->height() / 2 * ratio));
        EXPECT_EQ(IsNear(at, frame), button == buttons[stop])
            << "stop " << stop << ", " << button->text().toStdString() << ": " << at.red() << ","
            << at.green() << "," << at.blue();
      }
    }
  }

  QString savedStyle_;
  QPalette savedPalette_;
};

TEST_P(AppearanceTest, MainWindowButtonsShowAFocusFrameOnlyWhileFocused) {
  OpenConnected(0);
  const std::vector<QAbstractButton*> buttons = {Control<QAbstractButton>(kIdcReset),
                                                 Control<QAbstractButton>(kIdcAdvance),
                                                 Control<QAbstractButton>(kIdcExit)};
  // The frame runs 2 to 4 pixels inside the edge, on the red and the cyan face alike. The
  // buttons follow the gauge in the tab order.
  ExpectFocusFollowsTab(*Control(kIdcGauge), buttons, kFlatButtonFocus, 3);
}

TEST_P(AppearanceTest, PushButtonFocusFrameDiffersFromTheDefaultButton) {
  QDialog dialog;
  BuildDialog(dialog, LayoutDialogTemplate(KeyGridControls(KeyGrid::kModel),
                                           KeyGridControls(KeyGrid::kCustom)));
  dialog.show();
  auto* ok = FindControl<QPushButton>(dialog, kIdcLayoutOk);
  ASSERT_TRUE(ok->isDefault());
  const QColor highlight = dialog.palette().color(QPalette::Highlight);
  auto* seeDefault = FindControl<QAbstractButton>(dialog, kIdcSeeDefaultLayout);
  auto* useLast = FindControl<QAbstractButton>(dialog, kIdcUseLastConfig);
  ExpectFocusFollowsTab(*FindControl(dialog, kIdcLayoutCombo), {seeDefault, useLast}, highlight, 2);
  // OK unfocused: the default button's look, without the frame.
  EXPECT_FALSE(
      IsNear(Shot(*ok).pixelColor(2 * static_cast<int>(ok->devicePixelRatioF()),
                                  static_cast<int>(ok->height() / 2 * ok->devicePixelRatioF())),
             highlight));
  // Lock Fn shows the frame around its text only while it has the focus.
  auto* lockFn = FindControl<QAbstractButton>(dialog, kIdcLockFn);
  const auto showsFrame = [&highlight](QWidget& widget) {
    const QImage image = Shot(widget);
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (IsNear(image.pixelColor(x, y), highlight, 8)) return true;
    return false;
  };
  EXPECT_FALSE(showsFrame(*lockFn));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(lockFn->hasFocus());
  EXPECT_TRUE(showsFrame(*lockFn));
  // Then OK, which is focused and default at once.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_TRUE(ok->hasFocus());
  qreal ratio = 1;
  const QImage focusedOk = Shot(*ok, &ratio);
  EXPECT_TRUE(IsNear(
      focusedOk.pixelColor(static_cast<int>(2 * ratio), static_cast<int>(ok->height() / 2 * ratio)),
      highlight));
}

TEST_P(AppearanceTest, TextStandsOutFromItsBackground) {
  // A dialog's push buttons and labels in the palette's colours.
  QDialog dialog;
  BuildDialog(dialog, FirmwareDialogTemplate());
  auto* file = FindControl<QPushButton>(dialog, kIdcFile);
  file->setEnabled(true);
  auto* text = FindControl<QLabel>(dialog, kIdcFirmwareText);
  text->setText(QStringLiteral("Firmware Versions:\nUnknown"));
  dialog.show();
  qreal ratio = 1;
  const QImage buttonShot = Shot(*file, &ratio);
  const QColor face = buttonShot.pixelColor(static_cast<int>(4 * ratio), buttonShot.height() / 2);
  EXPECT_GE(ContrastRatio(StrongestInk(buttonShot, buttonShot.rect(), face), face), 4.5);
  const QImage labelShot = Shot(*text);
  const QColor behind = labelShot.pixelColor(labelShot.width() - 1, labelShot.height() - 1);
  EXPECT_GE(ContrastRatio(StrongestInk(labelShot, labelShot.rect(), behind), behind), 4.5);

  // The main window's own colours: the limit labels, cyan and grey, read on the dark window
  // (the light one has them as the program always had), and the flat buttons' text is white.
  OpenConnected(1234);
  for (const int id : {kIdcLimitValue, kIdcLimitCaption}) {
    if (GetParam() != Scheme::kDark) break;
    const QImage shot = Shot(*Control(id));
    const QColor background = shot.pixelColor(0, 0);
    EXPECT_GE(ContrastRatio(StrongestInk(shot, shot.rect(), background), background), 3.0) << id;
  }
  const QImage reset = Shot(*Control(kIdcReset));
  EXPECT_TRUE(IsNear(StrongestInk(reset, reset.rect(), kResetRed), kButtonText, 8));
}

// The transfer's bar, which keeps the focus while a transfer runs, shows it with a frame.
TEST_P(AppearanceTest, AFocusedProgressBarShowsAFrame) {
  QDialog dialog;
  auto* bar = new QProgressBar(&dialog);
  bar->setTextVisible(false);
  bar->setGeometry(10, 10, 200, 12);
  bar->setFocusPolicy(Qt::TabFocus);
  auto* other = new QPushButton(QStringLiteral("File"), &dialog);
  other->setGeometry(10, 40, 80, 24);
  dialog.show();
  other->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  const QColor text = dialog.palette().color(QPalette::WindowText);
  qreal ratio = 1;
  const auto edge = [&] {
    const QImage image = Shot(*bar, &ratio);
    return image.pixelColor(static_cast<int>(bar->width() / 2 * ratio), static_cast<int>(ratio));
  };
  EXPECT_FALSE(IsNear(edge(), text));
  bar->setFocus(Qt::OtherFocusReason);
  EXPECT_TRUE(IsNear(edge(), text));
}

INSTANTIATE_TEST_SUITE_P(Schemes, AppearanceTest, ::testing::Values(Scheme::kLight, Scheme::kDark),
                         SchemeName);

TEST(AppearanceSwitchTest, OnlyDarkAsksForTheDarkPalette) {
  EXPECT_TRUE(AsksForDarkPalette(QStringLiteral("dark")));
  EXPECT_TRUE(AsksForDarkPalette(QStringLiteral(" Dark\n")));
  for (const char* other : {"", "light", "darker", "1"})
    EXPECT_FALSE(AsksForDarkPalette(QString::fromLatin1(other))) << other;
  // The dark palette is dark, with light text on its windows and buttons.
  const QPalette dark = DarkPalette();
  EXPECT_GE(ContrastRatio(dark.color(QPalette::WindowText), dark.color(QPalette::Window)), 7.0);
  EXPECT_GE(ContrastRatio(dark.color(QPalette::ButtonText), dark.color(QPalette::Button)), 7.0);
  EXPECT_LT(dark.color(QPalette::Window).lightness(), 100);
  // Red messages (the gauge's notice, a stopped transfer) keep their red on a light window and
  // turn light enough to read on the dark one.
  const QColor light = QApplication::style()->standardPalette().color(QPalette::Window);
  EXPECT_EQ(ReadableRed(kResetRed, light), kResetRed);
  EXPECT_GE(ContrastRatio(ReadableRed(kResetRed, dark.color(QPalette::Window)),
                          dark.color(QPalette::Window)),
            4.5);
}

}  // namespace
}  // namespace quellmark
