// SPDX-License-Identifier: GPL-3.0-or-later
// The layout dialog's Ctrl+S and Ctrl+O, offscreen: the layout saved as a layout file and such a
// file opened again, the file dialogs answered by the recording prompts.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "gui/layout/CLayout.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "res/DialogBuilder.h"
#include "res/LayoutDialogTemplate.h"
#include "support/RecordingPrompts.h"

namespace quellmark {
namespace {

// Checks that a layout survives being written to a file and read back, and that a bad file is
// rejected without side effects. Each test clicks keys in a real dialog, queues the path a file
// prompt will answer with, presses the shortcut, then reads the recorded prompts. The image that
// OK hands to the upload callback is the final measure: one taken earlier is compared with one
// taken after the shortcut. Prompts, folders and the last image outlive each dialog.
constexpr KeySlot kFileTestCaps = 41;
// Slots are not the numbers printed beside the keys: slot 54 is key 58 and slot 60 is key 64.
constexpr KeySlot kFileTestLeftShift = 54;
constexpr KeySlot kFileTestB = 60;

class LayoutFileDialogTest : public ::testing::Test {
 protected:
  void TearDown() override { dialog_.reset(); }

  // A fresh dialog, on screen and active, so that its shortcuts reach it; OK uploads into
  // |uploaded_|.
  CLayout& Open() {
    dialog_ = std::make_unique<CLayout>(
        CLayout::Context{prompts_, data_.path(),
                         [this](const DeviceName&, const LayoutConfigImage& image) {
                           uploaded_ = image;
                           return false;
                         }},
        nullptr);
    dialog_->show();
    dialog_->activateWindow();
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog_.get()));
    return *dialog_;
  }
  template <class Widget = QAbstractButton>
  Widget* Control(int id) const {
    return FindControl<Widget>(*dialog_, id);
  }
  void Click(int id) const { Control(id)->click(); }
  void ChooseLayout(std::u16string_view name) const {
    auto* combo = Control<QComboBox>(kIdcLayoutCombo);
    // The name must be in the catalogue, since the result is dereferenced unchecked.
    const int index = *LayoutCatalogue::FindLayout(name);
    combo->setCurrentIndex(index);
    // Qt emits activated only for a user's choice, so setCurrentIndex alone would not imitate one.
    emit combo->activated(index);
  }
  void Press(Qt::Key key) const { QTest::keyClick(dialog_.get(), key, Qt::ControlModifier); }
  // The image OK uploads.
  LayoutConfigImage Uploaded() {
    Click(kIdcLayoutOk);
    return uploaded_;
  }
  QString PathOf(const char* name) const { return files_.filePath(QString::fromUtf8(name)); }

  testing::RecordingPrompts prompts_;
  QTemporaryDir data_;
  QTemporaryDir files_;
  LayoutConfigImage uploaded_{};
  std::unique_ptr<CLayout> dialog_;
};

TEST_F(LayoutFileDialogTest, CtrlSSavesTheLayoutAndCtrlOOpensItAgain) {
  Open();
  ChooseLayout(u"USA");
  Click(kIdcLockFn);
  Click(LayoutCatalogue::CustomControlId(kFileTestCaps));
  Click(LayoutCatalogue::ModelControlId(kFileTestLeftShift));
  Click(LayoutCatalogue::ModelControlId(kFileTestB));
  Click(kIdcKeyCombination);
  Control<QPlainTextEdit>(kIdcBluetoothName)->setPlainText(QStringLiteral("Desk BT"));
  Control<QPlainTextEdit>(kIdcUsbName)->setPlainText(QStringLiteral("Desk"));

  const QString file = PathOf("desk.json");
  // The answer is queued before the key press, because the prompt is asked while the press is
  // being handled.
  prompts_.savedFiles.push_back(file);
  Press(Qt::Key_S);
  ASSERT_EQ(prompts_.asked, QStringList{QStringLiteral("file-save: USA.json")});
  ASSERT_TRUE(QFile::exists(file));
  const LayoutConfigImage saved = Uploaded();

  // Another dialog, on another layout with other keys: Ctrl+O brings the file's back.
  Open();
  ChooseLayout(u"France");
  Click(kIdcLockFn);
  Click(kIdcReload);
  // The recorder is shared by both dialogs and still holds the save prompt.
  prompts_.asked.clear();
  prompts_.chosenFiles.push_back(file);
  Press(Qt::Key_O);
  EXPECT_EQ(prompts_.asked, QStringList{QStringLiteral("file-open")});
  EXPECT_EQ(Control<QComboBox>(kIdcLayoutCombo)->currentText(), QStringLiteral("USA"));
  EXPECT_EQ(Control<QPlainTextEdit>(kIdcUsbName)->toPlainText(), QStringLiteral("Desk"));
  EXPECT_EQ(Control<QPlainTextEdit>(kIdcBluetoothName)->toPlainText(), QStringLiteral("Desk BT"));
  EXPECT_EQ(Control(LayoutCatalogue::CustomControlId(kFileTestCaps))->text(), QStringLiteral("B"));
  // The whole image is compared, which also covers keys whose labels are not checked above.
  EXPECT_EQ(Uploaded(), saved);
}

TEST_F(LayoutFileDialogTest, AFileThatIsWrongIsRefusedWithItsLineAndChangesNothing) {
  Open();
  Click(kIdcLockFn);
  Click(LayoutCatalogue::CustomControlId(kFileTestCaps));
  Click(LayoutCatalogue::ModelControlId(kFileTestB));
  const QString file = PathOf("wrong.json");
  {
    // The block closes the file, so its text is flushed to disk before Ctrl+O reads it.
    QFile wrong(file);
    ASSERT_TRUE(wrong.open(QIODevice::WriteOnly));
    wrong.write(
        "{\"format\": \"quellmark-layout\", \"version\": 1, \"layout\": \"USA\",\n"
        "\"keys\": [{\"key\": 200, \"codes\": [\"B\"]}]}\n");
  }
  const LayoutConfigImage before = Uploaded();
  // The same edits are repeated in a fresh dialog, so its image can match the earlier one only if
  // the refused file altered nothing.
  Open();
  Click(kIdcLockFn);
  Click(LayoutCatalogue::CustomControlId(kFileTestCaps));
  Click(LayoutCatalogue::ModelControlId(kFileTestB));
  prompts_.asked.clear();
  prompts_.chosenFiles.push_back(file);
  Press(Qt::Key_O);
  EXPECT_EQ(
      prompts_.asked,
      (QStringList{QStringLiteral("file-open"),
                   QStringLiteral("message: wrong.json could not be opened: line 2: no key is "
                                  "numbered 200; the numbers beside the keys run 1-111")}));
  // The file names USA before its bad key, so a partly applied file would show here.
  EXPECT_EQ(Control<QComboBox>(kIdcLayoutCombo)->currentText(), QStringLiteral("UK_Quellmark"));

  // A cancelled save writes nothing and says nothing.
  prompts_.asked.clear();
  // No path was queued in savedFiles, which makes this prompt a cancelled one.
  Press(Qt::Key_S);
  EXPECT_EQ(prompts_.asked, QStringList{QStringLiteral("file-save: UK_Quellmark.json")});
  EXPECT_EQ(QDir(files_.path()).entryList(QDir::Files), QStringList{QStringLiteral("wrong.json")});
  EXPECT_EQ(Uploaded(), before);
}

}  // namespace
}  // namespace quellmark
