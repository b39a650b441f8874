// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads from the controls whose names or values the eye takes from the
// window around them (the gauge, the limit slider, the update dialog's buttons, groups and bar,
// the layout list, the completion dialog), and what it is told when they change.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "AccessibleEventLog.h"
#include "MainWindowFixture.h"
#include "gui/ClickLimit.h"
#include "gui/ProgramTranslation.h"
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
      {FindControl<QWidget>(*window, kIdcGauge),
       QAccessible::ProgressBar,
       Translated("GaugeAccessible", "Click count"),
       FormatThousands(1234),
       Translated("KeyboardState", "Keyboard connected"),
       {}},
      {slider,
       QAccessible::Slider,
       Translated("quellmark::CQuellmarkDlg", "Clicks before locking"),
       FormatThousands(1000000),
       {},
       {FindControl<QLabel>(*window, kIdcLimitValue)}},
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
      {&exit,
       QAccessible::Dialog,
       Translated("ExitDialog", "Exit"),
       {},
       Translated("quellmark::CExit", "Success! The window will close in 30s"),
       {}},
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
    EXPECT_NE(rows[0].name, QStringLiteral("Click count"));
    EXPECT_NE(rows[0].description, QStringLiteral("Keyboard connected"));
  }
  // The two buttons read differently, though both show "Update".
  EXPECT_NE(rows[3].name, rows[4].name);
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

// Reset, the slider, and the keyboard going and coming: each is told to assistive technology as
// the change of what the gauge reads, once.
TEST_P(AccessibilityTest, GaugeAnnouncesTheCountTheLimitAndTheKeyboardComingAndGoing) {
  testing::AccessibleEventLog events;
  OpenConnected(250);
  QWidget* gauge = FindControl<QWidget>(*window, kIdcGauge);
  // The count reaches the gauge through the GUI thread's queue, after the controller has it.
  ASSERT_TRUE(WaitUntil([&] { return GaugeReads(*gauge, "250"); }));
  events.Clear();

  QTest::mouseClick(FindControl<QWidget>(*window, kIdcReset), Qt::LeftButton);
  ASSERT_TRUE(WaitUntil([&] { return GaugeReads(*gauge, "0"); }));
  EXPECT_EQ(events.Texts(gauge, QAccessible::ValueChanged), QStringList{QStringLiteral("0")});

  events.Clear();
  FindControl<QSlider>(*window, kIdcLimitSlider)->setValue(kLimitSliderMaximum - 1);
  EXPECT_EQ(events.Texts(gauge, QAccessible::ValueChanged), QStringList{QStringLiteral("0")});
  EXPECT_EQ(QAccessible::queryAccessibleInterface(gauge)->valueInterface()->maximumValue().toInt(),
            2000);

  const QString gone = Translated("KeyboardState", "No keyboard connected");
  const QString back = Translated("KeyboardState", "Keyboard connected");
  events.Clear();
  keyboard.Unplug();
  ASSERT_TRUE(WaitUntil([&] { return ButtonsDisabled(); }));
  EXPECT_EQ(events.Texts(gauge, QAccessible::DescriptionChanged), QStringList{gone});
  EXPECT_EQ(window->accessibleDescription(), gone);
  EXPECT_TRUE(events.Texts(gauge, QAccessible::ValueChanged).isEmpty());

  events.Clear();
  keyboard.Plug();
  ASSERT_TRUE(WaitUntil([&] { return ButtonsEnabled(); }));
  EXPECT_EQ(events.Texts(gauge, QAccessible::DescriptionChanged), QStringList{back});
  EXPECT_EQ(window->accessibleDescription(), back);
}

// The countdown renames nothing: the button keeps its name while its caption counts down, and its
// description, the time left, changes every ten seconds only.
TEST_P(AccessibilityTest, CompletionDialogKeepsItsButtonsNameThroughTheCountdown) {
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

INSTANTIATE_TEST_SUITE_P(Languages, AccessibilityTest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace quellmark
