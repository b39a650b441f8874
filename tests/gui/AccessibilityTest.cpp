// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads from the controls whose names or values the eye takes from the
// window around them (the gauge, the limit slider, the update dialog's buttons, groups and bar,
// the layout list, the completion dialog), and what it is told when they change.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "AccessibleEventLog.h"
#include "MainWindowFixture.h"
#include "gui/ClickLimit.h"
#include "gui/GaugeAccessible.h"
#include "gui/ProgramTranslation.h"
#include "gui/SpokenStatus.h"
#include "gui/layout/CLayout.h"
#include "gui/update/CExit.h"
#include "gui/update/CFirmware.h"
#include "res/ExitDialogTemplate.h"
#include "res/FirmwareDialogTemplate.h"
#include "res/LayoutDialogTemplate.h"
#include "res/MainDialogTemplate.h"
#include "session/FormatThousands.h"
#include "support/WaitUntil.h"

namespace quellmark {
namespace {

using testing::WaitUntil;

QString Translated(const char* context, const char* text) {
  return QCoreApplication::translate(context, text);
}

// The widgets that label |widget| for a screen reader.
std::vector<QObject*> LabelsOf(QWidget& widget) {
  std::vector<QObject*> labels;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&widget);
  for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
    labels.push_back(label->object());
  return labels;
}

// Whether a screen reader reads |value| from the gauge.
bool GaugeReads(QWidget& gauge, const QString& value) {
  return QAccessible::queryAccessibleInterface(&gauge)->text(QAccessible::Value) == value;
}

class AccessibilityTest : public testing::MainWindowFixture,
                          public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    translation = std::make_unique<ProgramTranslation>(
        QLocale(QString::fromLatin1(GetParam())), QStringList{QStringLiteral(QUELLMARK_QM_DIR)});
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    translation.reset();
  }

  std::unique_ptr<ProgramTranslation> translation;
};

TEST_P(AccessibilityTest, ControlsHaveRoleNameValueAndLabel) {
  OpenConnected(1234);
  ASSERT_TRUE(WaitUntil([&] {
    return GaugeReads(*FindControl<QWidget>(*window, kIdcGauge), FormatThousands(1234));
  }));
  CLayout layout({prompts, folder.path(), {}}, nullptr);
  CExit exit(CExit::kCountdownSeconds, std::chrono::hours(1));
  CFirmware& firmware = window->firmwareDialog();
  auto* slider = FindControl<QSlider>(*window, kIdcLimitSlider);
  auto* bar = firmware.findChild<QProgressBar*>(QStringLiteral("transferProgress"));
  ASSERT_NE(bar, nullptr);
  slider->setValue(kLimitSliderMinimum);  // the top: the most clicks
  bar->setValue(bar->maximum() / 4);
  const auto group = [&](const char* title) -> QObject* {
    for (QGroupBox* box : firmware.findChildren<QGroupBox*>()) {
      if (box->title() == Translated("FirmwareDialog", title)) return box;
    }
    return nullptr;
  };

  struct Row {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
    QString value;        // empty: not checked
    QString description;  // empty: not checked
    std::vector<QObject*> labels;
    // Qt names a list on Linux by its value and leaves the name to the labelling relation; the
    // widget's own name is checked there.
    bool namedByRelation = false;
  };
  const Row rows[] = {
      // A text, not a progress bar, which a screen reader would say as a percentage.
      {FindControl<QWidget>(*window, kIdcGauge),
       QAccessible::StaticText,
       Translated("GaugeAccessible", "%1 clicks, lock at %2")
           .arg(FormatThousands(1234), FormatThousands(1000000)),
       FormatThousands(1234),
       Translated("KeyboardState", "Keyboard connected"),
       {}},
      // Named by itself: a label would name it in a screen reader's place.
      {slider,
       QAccessible::Slider,
       Translated("quellmark::CQuellmarkDlg", "Clicks before locking"),
       FormatThousands(1000000),
       {},
       {}},
      {FindControl<QPushButton>(firmware, kIdcFile),
       QAccessible::Button,
       Translated("FirmwareDialog", "File"),
       {},
       {},
       {group("Upload File")}},
      {FindControl<QPushButton>(firmware, kIdcUpdate),
       QAccessible::Button,
       Translated("quellmark::CFirmware", "Update from file"),
       {},
       {},
       {group("Upload File")}},
      {FindControl<QPushButton>(firmware, kIdcAutoUpdate),
       QAccessible::Button,
       Translated("quellmark::CFirmware", "Automatic update"),
       {},
       {},
       {group("Auto")}},
      {FindControl<QPushButton>(firmware, kIdcConfig),
       QAccessible::Button,
       Translated("FirmwareDialog", "Config"),
       {},
       {},
       {group("Layout")}},
      {static_cast<QWidget*>(group("Upload File")),
       QAccessible::Grouping,
       Translated("FirmwareDialog", "Upload File"),
       {},
       {},
       {group("Firmware")}},
      {static_cast<QWidget*>(group("Auto")),
       QAccessible::Grouping,
       Translated("FirmwareDialog", "Auto"),
       {},
       {},
       {group("Firmware")}},
      {bar,
       QAccessible::ProgressBar,
       Translated("quellmark::CFirmware", "Transfer progress"),
       {},
       {},
       {FindControl<QLabel>(firmware, kIdcFirmwareText),
        firmware.findChild<QLabel*>(QStringLiteral("transferStatus"))}},
      {FindControl<QComboBox>(layout, kIdcLayoutCombo),
       QAccessible::ComboBox,
       Translated("quellmark::CLayout", "Layout"),
       {},
       {},
       {FindControl<QLabel>(layout, kIdcLayoutCaption)},
       true},
      {&exit, QAccessible::Dialog, Translated("ExitDialog", "Exit"), {}, {}, {}},
      {FindControl<QPushButton>(exit, kIdcExitOk),
       QAccessible::Button,
       Translated("quellmark::CExit", "Done"),
       {},
       QCoreApplication::translate("quellmark::CExit", "Closes in %n seconds", nullptr,
                                   CExit::kCountdownSeconds),
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name.toStdString());
    ASSERT_NE(row.widget, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(row.widget);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), row.role);
    EXPECT_EQ(
        row.namedByRelation ? row.widget->accessibleName() : accessible->text(QAccessible::Name),
        row.name);
    if (!row.value.isEmpty()) {
      EXPECT_EQ(accessible->text(QAccessible::Value), row.value);
    }
    if (!row.description.isEmpty()) {
      EXPECT_EQ(accessible->text(QAccessible::Description), row.description);
    }
    EXPECT_EQ(LabelsOf(*row.widget), row.labels);
  }
  // The names are really translated where a translation is loaded.
  if (translation->ProgramTranslated()) {
    for (const Row& row : rows)
      EXPECT_NE(row.name, QStringLiteral("Clicks before locking"));
    EXPECT_NE(rows[0].name, QStringLiteral("1,234 clicks, lock at 1,000,000"));
    EXPECT_NE(rows[0].description, QStringLiteral("Keyboard connected"));
  }
  // The two buttons read differently, though both show "Update".
  EXPECT_NE(rows[3].name, rows[4].name);
  // The completion dialog's message is read once, as its text: no description repeats it.
  EXPECT_TRUE(exit.accessibleDescription().isEmpty());
  // The gauge's value is the count against the limit; the bar's its position in the transfer.
  QAccessibleValueInterface* gaugeValue =
      QAccessible::queryAccessibleInterface(rows[0].widget)->valueInterface();
  ASSERT_NE(gaugeValue, nullptr);
  EXPECT_EQ(gaugeValue->currentValue().toInt(), 1234);
  EXPECT_EQ(gaugeValue->maximumValue().toInt(), 1000000);
  EXPECT_EQ(gaugeValue->minimumValue().toInt(), 0);
  QAccessibleValueInterface* barValue =
      QAccessible::queryAccessibleInterface(bar)->valueInterface();
  ASSERT_NE(barValue, nullptr);
  EXPECT_EQ(barValue->currentValue().toInt(), bar->maximum() / 4);
}

// What a screen reader hears wherever the focus is: the keyboard's state once at each change,
// the count after Reset, and the count as it changes while the gauge has the focus; the count
// counted in the background, and the limit the slider sets, say nothing.
TEST_P(AccessibilityTest, StatusSaysTheStateTheResetCountAndTheFocusedCount) {
  testing::AccessibleEventLog events;
  OpenConnected(250);
  auto* gauge = FindControl<OwnerDrawButton>(*window, kIdcGauge);
  ASSERT_TRUE(WaitUntil([&] { return GaugeReads(*gauge, "250"); }));
  const QWidget* said = &window->spokenStatus().notification();
  const QString gone = Translated("KeyboardState", "No keyboard connected");
  const QString back = Translated("KeyboardState", "Keyboard connected");
  const auto counted = [](int clicks, int limit) {
    return Translated("GaugeAccessible", "%1 clicks, lock at %2")
        .arg(FormatThousands(clicks), FormatThousands(limit));
  };
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  // Connected before the window was active: the state is said once, after the activation.
  ASSERT_TRUE(WaitUntil([&] { return !events.Texts(said, QAccessible::ObjectShow).isEmpty(); }));
  EXPECT_EQ(events.Texts(said, QAccessible::ObjectShow), QStringList{back});

  // The counts the controller has handed on since the step began.
  std::unique_ptr<QSignalSpy> answers;
  struct Step {
    const char* what;
    std::function<void()> act;
    std::function<bool()> done;
    QStringList heard;
  };
  const Step steps[] = {
      {"counted in the background",
       [&] {
         keyboard.SetClickCount(260);
         controller->RefreshClickCount();
       },
       [&] { return GaugeReads(*gauge, "260"); },
       {}},
      {"a limit set",
       [&] { FindControl<QSlider>(*window, kIdcLimitSlider)->setValue(999); },
       [&] { return GaugeSpokenText(GaugeReadingOf(*gauge)) == counted(260, 2000); },
       {}},
      {"counted with the gauge focused",
       [&] {
         gauge->setFocus(Qt::TabFocusReason);
         keyboard.SetClickCount(270);
         controller->RefreshClickCount();
       },
       [&] { return GaugeReads(*gauge, "270"); },
       {counted(270, 2000)}},
      {"the same count again",
       [&] { controller->RefreshClickCount(); },
       [&] { return answers->count() > 0; },
       {}},
      {"Reset, focused",
       [&] {
         FindControl<QWidget>(*window, kIdcReset)->setFocus(Qt::TabFocusReason);
         QTest::mouseClick(FindControl<QWidget>(*window, kIdcReset), Qt::LeftButton);
       },
       [&] { return GaugeReads(*gauge, "0"); },
       {counted(0, 2000)}},
      {"unplugged", [&] { keyboard.Unplug(); }, [&] { return ButtonsDisabled(); }, {gone}},
      {"plugged", [&] { keyboard.Plug(); }, [&] { return ButtonsEnabled(); }, {back}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    events.Clear();
    answers =
        std::make_unique<QSignalSpy>(controller.get(), &KeyboardController::clickCountChanged);
    step.act();
    ASSERT_TRUE(WaitUntil(step.done));
    QCoreApplication::processEvents();
    EXPECT_EQ(events.Texts(said, QAccessible::ObjectShow), step.heard);
  }
  // The gauge's own events would be read only by a screen reader whose focus is on it.
  EXPECT_TRUE(events.Texts(gauge, QAccessible::ValueChanged).isEmpty());
}

// Without a keyboard the window says so once, after its first activation; the keyboard coming is
// said once, wherever the focus is.
TEST_P(AccessibilityTest, WindowStartsWithItsStateAndSaysTheKeyboardComing) {
  testing::AccessibleEventLog events;
  keyboard.Unplug();
  Open();
  const QString gone = Translated("KeyboardState", "No keyboard connected");
  const QString back = Translated("KeyboardState", "Keyboard connected");
  QWidget* said = &window->spokenStatus().notification();
  EXPECT_TRUE(events.Texts(said, QAccessible::ObjectShow).isEmpty());
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  ASSERT_TRUE(WaitUntil([&] { return !events.Texts(said, QAccessible::ObjectShow).isEmpty(); }));
  EXPECT_EQ(events.Texts(said, QAccessible::ObjectShow), QStringList{gone});

  keyboard.Plug();
  ASSERT_TRUE(WaitUntil([&] { return ButtonsEnabled(); }));
  EXPECT_EQ(events.Texts(said, QAccessible::ObjectShow), (QStringList{gone, back}));
  // A status bar holding a notification that reads the last message: Orca says a notification
  // as it shows, without its role's name inside a status bar.
  QAccessibleInterface* status = QAccessible::queryAccessibleInterface(&window->spokenStatus());
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->role(), QAccessible::StatusBar);
  EXPECT_EQ(status->text(QAccessible::Name), back);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(said)->role(), QAccessible::Notification);
}

// The countdown renames nothing: the button keeps its name while its caption counts down, and its
// description, the time left, changes every ten seconds only.
TEST_P(AccessibilityTest, CompletionDialogKeepsItsButtonsNameThroughTheCountdown) {
  testing::AccessibleEventLog events;
  CExit exit(CExit::kCountdownSeconds, std::chrono::hours(1));
  exit.show();
  QAccessibleInterface* button =
      QAccessible::queryAccessibleInterface(FindControl<QWidget>(exit, kIdcExitOk));
  ASSERT_NE(button, nullptr);
  QStringList names;
  QStringList descriptions;
  for (int tick = 0; tick < CExit::kCountdownSeconds; ++tick) {
    if (names.isEmpty() || names.back() != button->text(QAccessible::Name))
      names << button->text(QAccessible::Name);
    if (descriptions.isEmpty() || descriptions.back() != button->text(QAccessible::Description))
      descriptions << button->text(QAccessible::Description);
    ASSERT_TRUE(exit.isVisible()) << tick;
    QMetaObject::invokeMethod(&exit, "OnTimer");
  }
  EXPECT_FALSE(exit.isVisible());
  EXPECT_EQ(names, QStringList{Translated("quellmark::CExit", "Done")});
  const auto left = [](int seconds) {
    return QCoreApplication::translate("quellmark::CExit", "Closes in %n seconds", nullptr,
                                       seconds);
  };
  EXPECT_EQ(descriptions, (QStringList{left(30), left(20), left(10)}));
  // Said wherever the focus is: the time left after the message's 30 seconds, then the end.
  const QWidget* said = &exit.spokenStatus().notification();
  EXPECT_EQ(events.Texts(said, QAccessible::ObjectShow),
            (QStringList{left(20), left(10), Translated("quellmark::CExit", "Closing")}));
}

TEST_P(AccessibilityTest, LimitSliderReadsAndSetsTheLimitTheLabelShows) {
  Open();
  auto* slider = FindControl<QSlider>(*window, kIdcLimitSlider);
  auto* label = FindControl<QLabel>(*window, kIdcLimitValue);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(slider);
  QAccessibleValueInterface* value = accessible->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->minimumValue().toInt(), 1000);
  EXPECT_EQ(value->maximumValue().toInt(), 1000000);
  EXPECT_EQ(value->minimumStepSize().toInt(), 1000);

  struct Case {
    std::function<void()> act;
    int limit;
  };
  const Case cases[] = {
      {[&] { QTest::keyClick(slider, Qt::Key_Home); }, 1000000},
      {[&] { QTest::keyClick(slider, Qt::Key_End); }, 1000},
      {[&] { value->setCurrentValue(500000); }, 500000},
      {[&] { value->setCurrentValue(2400); }, 2000},  // the nearest step
      {[&] { value->setCurrentValue(5000000); }, 1000000},
      {[&] { value->setCurrentValue(0); }, 1000},
  };
  for (const Case& step : cases) {
    SCOPED_TRACE(step.limit);
    step.act();
    EXPECT_EQ(label->text(), FormatThousands(step.limit));
    EXPECT_EQ(value->currentValue().toInt(), step.limit);
    EXPECT_EQ(accessible->text(QAccessible::Value), label->text());
  }
}

// Every window's buttons have Alt and a letter of their caption, one letter for one button, set
// apart from the caption (which stays as it was: no underline is drawn); a screen reader reads
// the push buttons' shortcut as their key binding, and the shortcut clicks.
TEST_P(AccessibilityTest, ButtonsHaveAltLetterShortcutsTheirKeyBindingsSay) {
  Open();
  CLayout layout({prompts, folder.path(), {}}, nullptr);
  CExit exit(CExit::kCountdownSeconds, std::chrono::hours(1));
  struct Window {
    QWidget* window;
    std::vector<int> buttons;
  };
  const Window windows[] = {
      {window.get(), {kIdcReset, kIdcAdvance, kIdcExit}},
      {&window->firmwareDialog(), {kIdcFile, kIdcUpdate, kIdcAutoUpdate, kIdcConfig}},
      {&layout,
       {kIdcSeeDefaultLayout, kIdcUseLastConfig, kIdcLockFn, kIdcLayoutOk, kIdcReload, kIdcClearAll,
        kIdcClear, kIdcKeyCombination, kIdcBack}},
      {&exit, {kIdcExitOk}},
  };
  for (const Window& each : windows) {
    std::set<int> keys;
    for (const int id : each.buttons) {
      auto* button = FindControl<QAbstractButton>(*each.window, id);
      ASSERT_NE(button, nullptr) << id;
      SCOPED_TRACE(button->text().toStdString());
      const QKeySequence shortcut = button->shortcut();
      ASSERT_EQ(shortcut.count(), 1);
      const QKeyCombination keys0 = shortcut[0];
      EXPECT_EQ(keys0.keyboardModifiers(), Qt::AltModifier);
      ASSERT_GE(keys0.key(), Qt::Key_A);
      ASSERT_LE(keys0.key(), Qt::Key_Z);
      const QChar letter(u'a' + (keys0.key() - Qt::Key_A));
      EXPECT_TRUE(button->text().contains(letter, Qt::CaseInsensitive));
      EXPECT_FALSE(button->text().contains(u'&'));
      EXPECT_TRUE(keys.insert(keys0.key()).second) << "twice in one window";
      if (button->isCheckable()) continue;  // Qt gives a toggle action no key binding
      QAccessibleActionInterface* actions =
          QAccessible::queryAccessibleInterface(button)->actionInterface();
      ASSERT_NE(actions, nullptr);
      EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                QStringList{shortcut.toString()});
    }
  }
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  auto* reset = FindControl<QAbstractButton>(*window, kIdcReset);
  QSignalSpy clicked(reset, &QAbstractButton::clicked);
  QTest::keySequence(window.get(), reset->shortcut());
  EXPECT_TRUE(WaitUntil([&] { return clicked.count() == 1; }));
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibilityTest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace quellmark
