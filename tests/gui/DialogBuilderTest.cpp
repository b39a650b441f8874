// SPDX-License-Identifier: GPL-3.0-or-later
#include "res/DialogBuilder.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <vector>

#include "res/DialogUnits.h"
#include "res/FirmwareDialogTemplate.h"
#include "res/MainDialogTemplate.h"
#include "res/OwnerDrawButton.h"

namespace quellmark {
namespace {

// Checks that dialog templates measured in dialog units become Qt dialogs with the right widgets,
// places, states and tab order. The conversion helpers are tested first on fixed base units, since
// the later tests use them to work out their expected rectangles. Those tests build a dialog with
// BuildDialog, measure base units from the template's own font on that same dialog, and look
// widgets up by control id through FindControl. Measuring the font at run time keeps the
// expectations valid whatever font the machine supplies. The last test uses a template written
// here, so that it can name control kinds and flags side by side.
TEST(DialogUnitsTest, ConvertsPositionAndSizeWithRounding) {
  // The common 8-point dialog font: 6 pixels per 4 units across, 13 per 8 units down.
  const DialogBaseUnits base{6, 13};
  // 301 * 6 / 4 = 451.5 gives 452, and 202 * 13 / 8 = 328.25 gives 328.
  EXPECT_EQ(DialogUnitsToPixels(QSize(301, 202), base), QSize(452, 328));
  EXPECT_EQ(DialogUnitsToPixels(QRect(54, 7, 118, 106), base), QRect(81, 11, 177, 172));
  // Width and height are scaled on their own, not taken from converted edges: 135 * 13 / 8 =
  // 219.375 gives 219, whereas the bottom edge at 142 units would round to 231 and leave a height
  // of 220.
  EXPECT_EQ(DialogUnitsToPixels(QRect(222, 7, 18, 135), base), QRect(333, 11, 27, 219));
  EXPECT_EQ(ScaleRounded(1, 6, 4), 2);    // 1.5 rounds up
  EXPECT_EQ(ScaleRounded(3, 13, 8), 5);   // 4.875
  EXPECT_EQ(ScaleRounded(-1, 6, 4), -2);  // away from zero, as positive values
  EXPECT_EQ(ScaleRounded(0, 6, 4), 0);
}

// Doubling the pixel size of the same family should about double both base units. The tolerances
// of 1 across and 2 down leave room for rounding in the font metrics.
TEST(DialogUnitsTest, BaseUnitsGrowWithTheFont) {
  QDialog device;
  QFont small(QStringLiteral("Liberation Sans"));
  small.setPixelSize(11);
  QFont large = small;
  large.setPixelSize(22);
  const DialogBaseUnits a = BaseUnitsOf(small, &device);
  const DialogBaseUnits b = BaseUnitsOf(large, &device);
  EXPECT_GT(a.x, 3);
  EXPECT_GT(a.y, 8);
  EXPECT_NEAR(b.x, 2 * a.x, 1);
  EXPECT_NEAR(b.y, 2 * a.y, 2);
}

// Each test gets a freshly built dialog, so a change one test makes cannot reach the next.
class MainDialogTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    BuildDialog(dialog, MainDialogTemplate());
    // The base units must come from the template's font and this dialog, or the expected pixel
    // rectangles would be scaled differently from the built ones.
    base = BaseUnitsOf(DialogFont(MainDialogTemplate()), &dialog);
  }
  QDialog dialog;
  DialogBaseUnits base;
};

TEST_F(MainDialogTemplateTest, IsAFixedSizeWindowWithCaptionAndMinimiseBox) {
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Quellmark V3.2.2");
  // Equal minimum and maximum sizes are what make the window fixed, so both are compared with the
  // converted template size.
  const QSize size = DialogUnitsToPixels(QSize(301, 202), base);
  EXPECT_EQ(dialog.minimumSize(), size);
  EXPECT_EQ(dialog.maximumSize(), size);
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  // A window of its own on the task bar, not a transient dialog.
  EXPECT_EQ(dialog.windowType(), Qt::Window);
}

TEST_F(MainDialogTemplateTest, PlacesEachControlByIdAtItsConvertedRectangle) {
  struct Expected {
    int id;
    QRect units;
    bool enabled;
    // Read only when the widget is an OwnerDrawButton or a QLabel. The row with nullptr relies on
    // its control being neither, because a std::string must not be compared with a null pointer.
    const char* text;
  };
  const Expected controls[] = {
      {1006, {54, 7, 118, 106}, false, ""},
      {1009, {74, 122, 74, 18}, false, "Reset"},
      {1011, {74, 150, 74, 18}, false, "Advance"},
      {1010, {74, 177, 74, 18}, false, "Exit"},
      {1014, {222, 7, 18, 135}, true, nullptr},
      {1015, {178, 149, 103, 15}, true, "1,000"},
      {1016, {178, 170, 103, 23}, true, "clicks before locking"},
  };
  for (const Expected& e : controls) {
    SCOPED_TRACE(e.id);
    QWidget* widget = FindControl(dialog, e.id);
    // ASSERT leaves the test here, before the null pointer would be dereferenced below.
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->geometry(), DialogUnitsToPixels(e.units, base));
    EXPECT_EQ(widget->isEnabled(), e.enabled);
    if (auto* button = qobject_cast<OwnerDrawButton*>(widget)) {
      EXPECT_EQ(button->controlId(), e.id);
      EXPECT_EQ(button->text().toStdString(), e.text);
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      EXPECT_EQ(label->text().toStdString(), e.text);
      EXPECT_TRUE(label->alignment().testFlag(Qt::AlignHCenter));
    }
  }
  // Catches an owner-drawn button that the template adds but the table above does not list.
  EXPECT_EQ(dialog.findChildren<OwnerDrawButton*>().size(), 4);
}

// Qt puts a vertical slider's minimum at the bottom by default. Inverting the appearance moves it
// to the top, and inverting the controls as well keeps the keys and the wheel in step with the
// direction drawn.
TEST_F(MainDialogTemplateTest, VerticalTrackBarHasItsMinimumAtTheTop) {
  auto* slider = FindControl<QSlider>(dialog, kIdcLimitSlider);
  ASSERT_NE(slider, nullptr);
  EXPECT_EQ(slider->orientation(), Qt::Vertical);
  EXPECT_EQ(slider->tickPosition(), QSlider::NoTicks);
  EXPECT_TRUE(slider->invertedAppearance());
  EXPECT_TRUE(slider->invertedControls());
}

// The update dialog's group boxes hold their buttons, so that a screen reader reads the group with
// them; every control stays where the template puts it in the dialog, and in its tab order.
TEST(DialogBuilderTest, GroupBoxesHoldTheirControlsAtTheirPlaceInTheDialog) {
  QDialog dialog;
  const DialogTemplate& firmware = FirmwareDialogTemplate();
  BuildDialog(dialog, firmware);
  const DialogBaseUnits base = BaseUnitsOf(DialogFont(firmware), &dialog);
  // Finds a group box by its title, as the test has no ids for them. It yields nullptr when no
  // title matches, and returns QObject* so that the result compares directly with parent().
  const auto group = [&](const char* title) -> QObject* {
    for (QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
      if (box->title() == QLatin1String(title)) return box;
    }
    return nullptr;
  };
  struct Expected {
    int id;
    QRect units;
    QObject* parent;
  };
  const Expected controls[] = {
      {kIdcFirmwareText, {37, 7, 203, 58}, &dialog},
      {kIdcFile, {26, 88, 40, 16}, group("Upload File")},
      {kIdcUpdate, {81, 88, 40, 16}, group("Upload File")},
      {kIdcAutoUpdate, {81, 133, 40, 16}, group("Auto")},
      {kIdcConfig, {200, 110, 40, 16}, group("Layout")},
  };
  for (const Expected& e : controls) {
    SCOPED_TRACE(e.id);
    QWidget* widget = FindControl(dialog, e.id);
    ASSERT_NE(widget, nullptr);
    // A title that was not found shows up here as a null parent, instead of being compared with
    // the widget's real one.
    ASSERT_NE(e.parent, nullptr);
    EXPECT_EQ(widget->parent(), e.parent);
    // geometry() is relative to the parent, so a control inside a group box has to be mapped to
    // the dialog first. The File button at (26, 88) units sits only 8 right and 10 down from the
    // corner of its box at (18, 78).
    EXPECT_EQ(QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size()),
              DialogUnitsToPixels(e.units, base));
  }
  // The boxes nest two deep: dialog, then Firmware, then Upload File and Auto.
  EXPECT_EQ(group("Upload File")->parent(), group("Firmware"));
  EXPECT_EQ(group("Auto")->parent(), group("Firmware"));
  EXPECT_EQ(group("Firmware")->parent(), &dialog);
  // The cast holds because the lambda returns only QGroupBox objects, and the loop above has
  // already asserted that this one exists.
  auto* upload = static_cast<QWidget*>(group("Upload File"));
  EXPECT_EQ(QRect(upload->mapTo(&dialog, QPoint(0, 0)), upload->size()),
            DialogUnitsToPixels(QRect(18, 78, 112, 34), base));
  // Tab goes File, Update, Update, Config, as the template lists them.
  std::vector<int> order;
  // The focus chain is a ring, so the walk may start at File and comes round again if it finds too
  // few buttons; the size limit ends it.
  for (QWidget* next = FindControl(dialog, kIdcFile); order.size() < 4;
       next = next->nextInFocusChain()) {
    // Labels, group boxes and other widgets are in the chain too and are skipped. The object name
    // holds the control id as a decimal number.
    if (qobject_cast<QPushButton*>(next) != nullptr) order.push_back(next->objectName().toInt());
  }
  EXPECT_EQ(order, (std::vector<int>{kIdcFile, kIdcUpdate, kIdcAutoUpdate, kIdcConfig}));
}

// Every kind a template can name, as later dialogs use them.
TEST(DialogBuilderTest, MakesTheWidgetOfEachKind) {
  using K = ControlKind;
  // Fields a row leaves out keep their defaults, so each row names just what matters for its kind.
  const DialogTemplate every{
      .id = 900,
      .caption = "Every kind",
      .size = QSize(200, 200),
      .closeBox = true,
      .controls =
          {
              {.id = 1, .kind = K::kOwnerDrawButton, .rect = {0, 0, 10, 10}},
              {.id = 2, .kind = K::kPushButton, .text = "File", .rect = {0, 10, 40, 16}},
              {.id = 3, .kind = K::kDefaultPushButton, .text = "OK", .rect = {0, 30, 40, 16}},
              {.id = 4,
               .kind = K::kStaticText,
               .text = "a",
               .rect = {0, 50, 40, 8},
               .align = TextAlign::kRight},
              {.id = -1, .kind = K::kGroupBox, .text = "Firmware", .rect = {50, 0, 100, 60}},
              {.id = 5, .kind = K::kTrackBar, .rect = {0, 60, 100, 15}},
              {.id = 6, .kind = K::kCheckBox, .text = "Use last", .rect = {0, 80, 60, 10}},
              {.id = 7,
               .kind = K::kRadioButton,
               .text = "A",
               .rect = {0, 90, 30, 10},
               .groupStart = true},
              {.id = 8, .kind = K::kRadioButton, .text = "B", .rect = {30, 90, 30, 10}},
              {.id = 9,
               .kind = K::kRadioButton,
               .text = "C",
               .rect = {60, 90, 30, 10},
               .groupStart = true},
              {.id = 10, .kind = K::kDropDownList, .rect = {0, 100, 60, 60}},
              {.id = 11,
               .kind = K::kEdit,
               .text = "one",
               .rect = {0, 120, 60, 12},
               .readOnly = true},
              {.id = 12,
               .kind = K::kEdit,
               .text = "many",
               .rect = {0, 140, 60, 40},
               .multiLine = true,
               .verticalScrollBar = true},
          },
  };
  QDialog dialog;
  BuildDialog(dialog, every);
  EXPECT_NE(FindControl<OwnerDrawButton>(dialog, 1), nullptr);
  ASSERT_NE(FindControl<QPushButton>(dialog, 2), nullptr);
  // Qt turns autoDefault on for push buttons inside a QDialog, so the builder has to turn it off
  // for a plain one; otherwise Enter would press whichever such button has the focus.
  EXPECT_FALSE(FindControl<QPushButton>(dialog, 2)->autoDefault());
  ASSERT_NE(FindControl<QPushButton>(dialog, 3), nullptr);
  EXPECT_TRUE(FindControl<QPushButton>(dialog, 3)->isDefault());
  ASSERT_NE(FindControl<QLabel>(dialog, 4), nullptr);
  EXPECT_TRUE(FindControl<QLabel>(dialog, 4)->alignment().testFlag(Qt::AlignRight));
  EXPECT_EQ(dialog.findChild<QGroupBox*>()->title().toStdString(), "Firmware");
  // Id -1 marks a control without an id of its own, and it gets no object name.
  EXPECT_TRUE(dialog.findChild<QGroupBox*>()->objectName().isEmpty());
  ASSERT_NE(FindControl<QSlider>(dialog, 5), nullptr);
  // Without a vertical flag the track bar is horizontal and keeps Qt's normal direction, unlike
  // the main dialog's slider.
  EXPECT_EQ(FindControl<QSlider>(dialog, 5)->orientation(), Qt::Horizontal);
  EXPECT_FALSE(FindControl<QSlider>(dialog, 5)->invertedAppearance());
  EXPECT_NE(FindControl<QCheckBox>(dialog, 6), nullptr);
  EXPECT_NE(FindControl<QComboBox>(dialog, 10), nullptr);
  ASSERT_NE(FindControl<QLineEdit>(dialog, 11), nullptr);
  EXPECT_TRUE(FindControl<QLineEdit>(dialog, 11)->isReadOnly());
  ASSERT_NE(FindControl<QPlainTextEdit>(dialog, 12), nullptr);
  EXPECT_EQ(FindControl<QPlainTextEdit>(dialog, 12)->toPlainText().toStdString(), "many");

  // A radio button that starts a group opens a new exclusive group.
  auto* a = FindControl<QRadioButton>(dialog, 7);
  auto* b = FindControl<QRadioButton>(dialog, 8);
  auto* c = FindControl<QRadioButton>(dialog, 9);
  ASSERT_TRUE(a && b && c);
  // Ids 7 and 8 share a group and 9 starts another. Checking b last must clear a and leave c
  // alone; in one shared group, b would have cleared c as well.
  a->setChecked(true);
  c->setChecked(true);
  b->setChecked(true);
  EXPECT_FALSE(a->isChecked());
  EXPECT_TRUE(c->isChecked());
}

}  // namespace
}  // namespace quellmark
