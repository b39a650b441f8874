// SPDX-License-Identifier: GPL-3.0-or-later
// One key numbering: keys clicked in the layout dialog by the number printed beside them, and
// the same numbers typed to quellmarkctl, give the same layout configuration.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

#include "gui/layout/CLayout.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "res/DialogBuilder.h"
#include "res/LayoutDialogTemplate.h"
#include "support/QuellmarkctlBuild.h"
#include "support/RecordingPrompts.h"

namespace quellmark {
namespace {

enum class Grid { kModel, kCustom };

class KeyNumberingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = std::make_unique<CLayout>(
        CLayout::Context{prompts_, data_.path(),
                         [this](const DeviceName&, const LayoutConfigImage& image) {
                           ++uploads_;
                           uploaded_ = image;
                           return false;
                         }},
        nullptr);
    dialog_->show();
  }
  void TearDown() override { dialog_.reset(); }

  QAbstractButton* Control(int id) const {
    auto* button = FindControl<QAbstractButton>(*dialog_, id);
    EXPECT_NE(button, nullptr) << id;
    return button;
  }

  // Where |widget| stands in the dialog, whichever panel holds it.
  QRect InDialog(const QWidget& widget) const {
    return {widget.mapTo(dialog_.get(), QPoint(0, 0)), widget.size()};
  }

  // The key button of |grid| right below the label that prints |number|, found as a user finds
  // it: by the label and where it stands, not by the catalogue.
  QAbstractButton* KeyNumbered(int number, Grid grid) const {
    const int firstModelId = LayoutCatalogue::ModelControlId(0);
    for (const QLabel* label : dialog_->findChildren<QLabel*>()) {
      if (label->text() != QString::number(number) || !label->isVisible()) continue;
      const QRect place = InDialog(*label);
      const QPoint below(place.center().x(), place.bottom() + 3);
      for (QAbstractButton* button : dialog_->findChildren<QAbstractButton*>()) {
        const int id = button->objectName().toInt();
        const bool model = id >= firstModelId;
        if (!button->isVisible() || !InDialog(*button).contains(below) ||
            model != (grid == Grid::kModel)) {
          continue;
        }
        return button;
      }
    }
    ADD_FAILURE() << "no key below the number " << number;
    return nullptr;
  }
  void Click(int number, Grid grid) const {
    if (QAbstractButton* key = KeyNumbered(number, grid)) key->click();
  }
  QByteArray Uploaded() const {
    return {reinterpret_cast<const char*>(uploaded_.data()),
            static_cast<qsizetype>(uploaded_.size())};
  }

  testing::RecordingPrompts prompts_;
  QTemporaryDir data_;
  int uploads_ = 0;
  LayoutConfigImage uploaded_{};
  std::unique_ptr<CLayout> dialog_;
};

TEST_F(KeyNumberingTest, KeysClickedByTheirPrintedNumbersBuildWhatQuellmarkctlBuildsForThem) {
  auto* combo = FindControl<QComboBox>(*dialog_, kIdcLayoutCombo);
  ASSERT_NE(combo, nullptr);
  const int usa = *LayoutCatalogue::FindLayout(u"USA");
  combo->setCurrentIndex(usa);
  emit combo->activated(usa);
  Control(kIdcLockFn)->click();

  // The worked numbers: Caps Lock 45, A 46, the space bar 74.
  ASSERT_NE(KeyNumbered(45, Grid::kModel), nullptr);
  EXPECT_EQ(KeyNumbered(45, Grid::kModel)->text(), QStringLiteral("Caps"));
  EXPECT_EQ(KeyNumbered(46, Grid::kModel)->text(), QStringLiteral("A"));

  // Caps Lock: left Shift, A, left Shift again (the marker).
  Click(45, Grid::kCustom);
  for (int number : {58, 46, 58})
    Click(number, Grid::kModel);
  // The space bar: the up arrow and the keypad's "." (the last number).
  Click(74, Grid::kCustom);
  for (int number : {102, 111})
    Click(number, Grid::kModel);
  // Esc: the left arrow and Backspace.
  Click(1, Grid::kCustom);
  for (int number : {107, 30})
    Click(number, Grid::kModel);
  Control(kIdcLayoutOk)->click();
  ASSERT_EQ(uploads_, 1);

  // The remap headers and codes as the keys' usages give them, keys in file order: Esc
  // (29: 50 2A), Caps Lock (39: E1 04 FF), the space bar (2C: 52 63).
  EXPECT_EQ(Uploaded().mid(kDataAreaOffset, 16),
            QByteArray::fromHex("290239032C02502AE104FF5263000000"));

  const QString ctl = QStringLiteral(QUELLMARK_CTL);
  EXPECT_EQ(Uploaded(),
            testing::BuildWithQuellmarkctl(ctl, {"--layout", "USA", "--remap", "45=58,46,marker",
                                                 "--remap", "74=102,111", "--remap", "1=107,30"}));
  // The same keys by their names and legends.
  EXPECT_EQ(Uploaded(), testing::BuildWithQuellmarkctl(
                            ctl, {"--layout", "USA", "--remap", "Caps=58,a,marker", "--remap",
                                  "space=Up,111", "--remap", "Esc=left,Backspace"}));
}

}  // namespace
}  // namespace quellmark
