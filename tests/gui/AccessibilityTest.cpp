// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads from the controls whose names or values the eye takes from the
// window around them: the limit slider, the update dialog's buttons and bar, the layout list.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "MainWindowFixture.h"
#include "gui/ClickLimit.h"
#include "gui/ProgramTranslation.h"
#include "gui/layout/CLayout.h"
#include "gui/update/CFirmware.h"
#include "res/FirmwareDialogTemplate.h"
#include "res/LayoutDialogTemplate.h"
#include "res/MainDialogTemplate.h"
#include "session/FormatThousands.h"

namespace quellmark {
namespace {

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
  Open();
  CLayout layout({prompts, folder.path(), {}}, nullptr);
  CFirmware& firmware = window->firmwareDialog();
  auto* slider = FindControl<QSlider>(*window, kIdcLimitSlider);
  auto* bar = firmware.findChild<QProgressBar*>(QStringLiteral("transferProgress"));
  ASSERT_NE(bar, nullptr);
  slider->setValue(kLimitSliderMinimum);  // the top: the most clicks
  bar->setValue(bar->maximum() / 4);

  struct Row {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
    QString value;  // empty: not checked
    std::vector<QObject*> labels;
    // Qt names a list on Linux by its value and leaves the name to the labelling relation; the
    // widget's own name is checked there.
    bool namedByRelation = false;
  };
  const Row rows[] = {
      {slider,
       QAccessible::Slider,
       Translated("quellmark::CQuellmarkDlg", "Clicks before locking"),
       FormatThousands(1000000),
       {FindControl<QLabel>(*window, kIdcLimitValue)}},
      {FindControl<QPushButton>(firmware, kIdcUpdate),
       QAccessible::Button,
       Translated("quellmark::CFirmware", "Update from file"),
       {},
       {}},
      {FindControl<QPushButton>(firmware, kIdcAutoUpdate),
       QAccessible::Button,
       Translated("quellmark::CFirmware", "Automatic update"),
       {},
       {}},
      {bar,
       QAccessible::ProgressBar,
       Translated("quellmark::CFirmware", "Transfer progress"),
       {},
       {FindControl<QLabel>(firmware, kIdcFirmwareText),
        firmware.findChild<QLabel*>(QStringLiteral("transferStatus"))}},
      {FindControl<QComboBox>(layout, kIdcLayoutCombo),
       QAccessible::ComboBox,
       Translated("quellmark::CLayout", "Layout"),
       {},
       {FindControl<QLabel>(layout, kIdcLayoutCaption)},
       true},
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
    EXPECT_EQ(LabelsOf(*row.widget), row.labels);
  }
  // The names are really translated where a translation is loaded.
  if (translation->ProgramTranslated()) {
    EXPECT_NE(rows[0].name, QStringLiteral("Clicks before locking"));
  }
  // The two buttons read differently, though both show "Update".
  EXPECT_NE(rows[1].name, rows[2].name);
  // The bar's value is its position in the transfer.
  QAccessibleValueInterface* barValue =
      QAccessible::queryAccessibleInterface(bar)->valueInterface();
  ASSERT_NE(barValue, nullptr);
  EXPECT_EQ(barValue->currentValue().toInt(), bar->maximum() / 4);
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
