// SPDX-License-Identifier: GPL-3.0-or-later
// The layout dialog, offscreen: its opening, layout changes, the picture, saving and uploading,
// loading the last configuration, the held modifiers and working it from the keyboard.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

#include "PixelProbe.h"
#include "gui/Appearance.h"
#include "gui/layout/CLayout.h"
#include "gui/layout/HeldKeyOverlay.h"
#include "gui/layout/LayoutKeyGrid.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/UsbName.h"
#include "res/DialogBuilder.h"
#include "res/DialogUnits.h"
#include "res/LayoutDialogTemplate.h"
#include "support/QuellmarkctlBuild.h"
#include "support/RecordingPrompts.h"
#include "support/WaitUntil.h"

namespace quellmark {
namespace {

// Slots number the keys of both grids. For these letters and modifiers the code in a remap is the
// slot plus 4: A in slot 42 is 46, Left Shift in 54 is 58, B in 60 is 64 and Left Ctrl in 67 is
// 71. That does not hold for every slot: in the Germany_V1 test below slot 96 gives 97.
constexpr KeySlot kA = 42;
constexpr KeySlot kB = 60;
constexpr KeySlot kLeftShift = 54;
constexpr KeySlot kLeftOfZ = 55;
constexpr KeySlot kZ = 56;
constexpr KeySlot kLeftCtrl = 67;

// Each slot has one button in either grid, told apart by its control id. Clicking a Custom key
// picks the key to be edited; clicking a Model key then appends that key's code to it.
int Model(KeySlot slot) {
  return LayoutCatalogue::ModelControlId(slot);
}
int Custom(KeySlot slot) {
  return LayoutCatalogue::CustomControlId(slot);
}

// Runs one dialog against a temporary data folder, recorded prompts and a fake upload. The dialog
// reads app.ini and layout_config.bin while it is being constructed, so a test writes those files
// before Open(). An edit then goes in a fixed order: kIdcLockFn for the lower half, a Custom key,
// then Model keys. Results are read from the buttons, the assignment text, Editor() or the
// uploaded_ fields.
class LayoutDialogTest : public ::testing::Test {
 protected:
  // The dialog holds a callback that captures this fixture, so it is destroyed while the fixture
  // is still whole.
  void TearDown() override { dialog_.reset(); }

  // A second call builds the new dialog before the assignment destroys the old one, so a reference
  // from an earlier call must not be used afterwards. The upload counter and the recorded prompts
  // carry over; loops that count them afresh reset them themselves.
  CLayout& Open() {
    dialog_ = std::make_unique<CLayout>(
        CLayout::Context{prompts_, data_.path(),
                         [this](const DeviceName& usbName, const LayoutConfigImage& image) {
                           ++uploads_;
                           uploadedUsbName_ = usbName;
                           uploaded_ = image;
                           // The tests expect OK to end with Accepted even though this returns
                           // false.
                           return false;
                         }},
        nullptr);
    return *dialog_;
  }

  // The default type suits the keys and push buttons. For the combo box, the text field or a mere
  // visibility check the caller names the widget class.
  template <class Widget = QAbstractButton>
  Widget* Control(int id) const {
    Widget* widget = FindControl<Widget>(*dialog_, id);
    EXPECT_NE(widget, nullptr) << id;
    return widget;
  }
  // QAbstractButton::click() also works on a button that is not on screen, so many tests never
  // call show(). On a disabled button it does nothing.
  void Click(int id) const { Control(id)->click(); }
  // The name must be in the catalogue, as the result of the search is dereferenced unchecked.
  // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user, so
  // it is emitted by hand. That also makes choosing the layout already selected reach the dialog,
  // although the index does not change.
  void ChooseLayout(std::u16string_view name) const {
    auto* combo = Control<QComboBox>(kIdcLayoutCombo);
    const int index = *LayoutCatalogue::FindLayout(name);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  QString AssignmentText() const {
    return Control<QPlainTextEdit>(kIdcAssignmentText)->toPlainText();
  }
  QString DataFile(const char* name) const { return data_.filePath(QString::fromUtf8(name)); }
  // The assertions here leave only this helper, not the calling test. The file is closed on
  // return, so a dialog opened afterwards reads all the bytes.
  void WriteDataFile(const char* name, const QByteArray& bytes) const {
    QFile file(DataFile(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  // What quellmarkctl makes for the same edits.
  static QByteArray BuiltByCtl(const QStringList& arguments) {
    return testing::BuildWithQuellmarkctl(QStringLiteral(QUELLMARK_CTL), arguments);
  }
  static QByteArray Bytes(const LayoutConfigImage& image) {
    return QByteArray(reinterpret_cast<const char*>(image.data()),
                      static_cast<qsizetype>(image.size()));
  }

  testing::RecordingPrompts prompts_;
  QTemporaryDir data_;
  int uploads_ = 0;
  UsbName uploadedUsbName_{};
  LayoutConfigImage uploaded_{};
  std::unique_ptr<CLayout> dialog_;
};

TEST_F(LayoutDialogTest, OpensCollapsedOnTheDefaultLayout) {
  CLayout& dialog = Open();
  dialog.show();
  // The whole template is 414 dialog units high. The expected pixels come from the dialog's own
  // font, so the check holds for whatever font is in use; collapsed, the dialog is half of that,
  // rounded down.
  const int full =
      DialogUnitsToPixels(QSize(691, 414), BaseUnitsOf(dialog.font(), &dialog)).height();
  EXPECT_EQ(dialog.height(), full / 2);
  auto* combo = Control<QComboBox>(kIdcLayoutCombo);
  EXPECT_EQ(combo->count(), 13);
  EXPECT_EQ(combo->currentText(), QStringLiteral("UK_Quellmark"));
  EXPECT_EQ(combo->itemText(0), QStringLiteral("Czech"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Layout"));

  // The upper half holds the Model grid and the controls beside it; nothing of the lower half
  // shows, not even the top of the Custom group.
  for (int id : {kIdcLayoutCombo, kIdcSeeDefaultLayout, kIdcUseLastConfig, kIdcLockFn, kIdcLayoutOk,
                 Model(0), Model(110)}) {
    QWidget* widget = Control<QWidget>(id);
    EXPECT_TRUE(widget->isVisible()) << id;
    EXPECT_LE(widget->geometry().bottom(), dialog.height()) << id;
  }
  // Gathers all descendants that reach below the dialog's present bottom edge, hidden ones
  // included; visibility is judged afterwards. mapTo() is needed because a nested widget's
  // geometry is relative to its own parent.
  const auto lowerHalf = [&] {
    std::vector<QWidget*> below;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
      if (widget->isWindow() || widget == &dialog) continue;
      if (widget->mapTo(&dialog, QPoint(0, 0)).y() + widget->height() > dialog.height())
        below.push_back(widget);
    }
    return below;
  };
  int shownBelow = 0;
  for (QWidget* widget : lowerHalf()) {
    // The line between the Model list and the buttons runs on; it is one line.
    if (qobject_cast<QFrame*>(widget) != nullptr && widget->width() < 5) continue;
    if (widget->isVisible()) ++shownBelow;
  }
  EXPECT_EQ(shownBelow, 0);
  for (int id : {Custom(0), kIdcAssignmentText, kIdcReload, kIdcClearAll, kIdcClear, kIdcBack})
    EXPECT_FALSE(Control<QWidget>(id)->isVisible()) << id;
  const QImage collapsed = dialog.grab().toImage();
  const QColor window = dialog.palette().color(QPalette::Window);
  // Two units below the divider, converted to pixels by way of a one-unit rectangle, so that the
  // scan starts clear of the line itself.
  const int dividerBottom = DialogUnitsToPixels(QRect(0, kLayoutGridDividerY + 2, 1, 1),
                                                BaseUnitsOf(dialog.font(), &dialog))
                                .top();
  // Looks at the painted result, as a widget could pass the visibility checks and still leave a
  // trace. Every third pixel across the left three quarters must have the plain window colour; the
  // first that differs ends the test.
  for (int y = dividerBottom + 1; y < collapsed.height(); ++y)
    for (int x = 0; x < collapsed.width() * 3 / 4; x += 3)
      ASSERT_EQ(collapsed.pixelColor(x, y), window) << x << "," << y;
  // isHidden() is true only for a widget hidden in its own right, not for one that is merely
  // inside a hidden parent. These controls must therefore stay away even when the lower half is
  // opened.
  for (int id : {kIdcBluetoothName, kIdcUsbName, kIdcKeyCombination, Model(111), Custom(111)})
    EXPECT_TRUE(Control<QWidget>(id)->isHidden()) << id;
  for (KeySlot vendor : {72, 75, 76, 77, 78, 79, 80, 81}) {
    EXPECT_FALSE(Control(Model(vendor))->isEnabled());
    EXPECT_FALSE(Control(Custom(vendor))->isEnabled());
  }
  // In a Qt button text a single ampersand marks the shortcut letter, so the doubled one is what
  // shows as "&" above the 7.
  EXPECT_EQ(Control(Model(20))->text(), QStringLiteral("&&\n7"));
  EXPECT_TRUE(Control(Model(0))->isChecked());
  EXPECT_TRUE(Control(Custom(0))->isChecked());

  // This control opens the lower half and a second click closes it again, which is why the editing
  // tests start with it.
  Click(kIdcLockFn);
  EXPECT_EQ(dialog.height(), full);
  EXPECT_TRUE(Control(kIdcBack)->isVisible());
  EXPECT_TRUE(Control(Custom(0))->isVisible());
  EXPECT_FALSE(Control(Custom(72))->isEnabled());
  // What the dialog hides itself stays hidden.
  for (int id : {kIdcBluetoothName, kIdcUsbName, kIdcKeyCombination, Custom(111)})
    EXPECT_FALSE(Control<QWidget>(id)->isVisible()) << id;
  Click(kIdcLockFn);
  EXPECT_EQ(dialog.height(), full / 2);
  EXPECT_FALSE(Control(Custom(0))->isVisible());
}

TEST_F(LayoutDialogTest, InEnglishTheCustomGroupAndGridKeepTheTemplatesPlaces) {
  CLayout& dialog = Open();
  const DialogBaseUnits base = BaseUnitsOf(dialog.font(), &dialog);
  // Position within the dialog whatever the nesting, so a key that sits inside another widget can
  // be compared with the template's dialog coordinates.
  const auto placeOf = [&](const QWidget* widget) {
    return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
  };
  const QGroupBox* group = nullptr;
  for (const QGroupBox* box : dialog.findChildren<QGroupBox*>())
    if (box->title() == QStringLiteral("Custom:")) group = box;
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(placeOf(group), DialogUnitsToPixels(QRect(7, 200, 565, 177), base));
  // The first key, the last one before the marker in slot 111, and one in between.
  for (KeySlot slot : {0, 67, 110}) {
    EXPECT_EQ(placeOf(Control(Custom(slot))),
              DialogUnitsToPixels(KeyButtonBox(KeyGrid::kCustom, slot), base))
        << slot;
  }
}

TEST_F(LayoutDialogTest, AnsiLayoutsHideTheKeyLeftOfZAndWidenLeftShift) {
  Open();
  // Taken once and used for all three layouts, so the expected widths rest on Z staying where it
  // is.
  const QRect z = Control(Model(kZ))->geometry();
  for (const char16_t* name : {u"USA", u"Hebrew", u"UK"}) {
    SCOPED_TRACE(QString::fromStdU16String(name).toStdString());
    ChooseLayout(name);
    const bool ansi = std::u16string_view(name) != u"UK";
    const QRect shift = Control(Model(kLeftShift))->geometry();
    // Gaps are 6 pixels. With Shift at x 10 and Z at x 100, 30 wide, an ANSI Shift is 100 - 10 - 6
    // = 84 wide. Otherwise a key as wide as Z must fit between, with a gap on either side: 200 -
    // 130 - 10 - 12 = 48, so Shift ends at 58, the extra key covers 64 to 94 and Z follows at 100.
    const int width =
        ansi ? z.x() - shift.x() - 6 : 2 * z.x() - (z.x() + z.width()) - shift.x() - 12;
    EXPECT_EQ(shift.width(), width);
    EXPECT_EQ(Control(Custom(kLeftShift))->width(), width);
    EXPECT_EQ(Control(Model(kLeftOfZ))->isHidden(), ansi);
    EXPECT_EQ(Control(Custom(kLeftOfZ))->isHidden(), ansi);
    if (!ansi) {
      EXPECT_LT(shift.right(), Control(Model(kLeftOfZ))->geometry().left());
    }
  }
}

TEST_F(LayoutDialogTest, LayoutChangeBlanksTheCustomGrid) {
  Open();
  Click(kIdcLockFn);
  // Fills the Custom grid with legends first, so that the blanking after the layout change has
  // something to remove.
  Click(kIdcReload);
  EXPECT_EQ(Control(Custom(kA))->text(), QStringLiteral("A"));
  ChooseLayout(u"France");
  QStringList shown;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot)
    if (!Control(Custom(slot))->text().isEmpty()) shown << Control(Custom(slot))->text();
  // Only these fixed legends survive the change, listed in slot order; the Model grid meanwhile
  // takes the French ones.
  EXPECT_EQ(shown, (QStringList{"Fn", "USB", "2.4G", "BT", "Touch Pad"}));
  EXPECT_EQ(Control(Model(0))->text(), QStringLiteral("Échap"));
  EXPECT_TRUE(AssignmentText().isEmpty());
  EXPECT_TRUE(Control(Custom(0))->isChecked());
  EXPECT_TRUE(Control(Model(0))->isChecked());
}

TEST_F(LayoutDialogTest, ThePictureOpensFromTheCurrentDirectory) {
  QTemporaryDir current;
  const QString previous = QDir::currentPath();
  // The current directory belongs to the whole process. It is put back right after the click,
  // before the temporary folder is deleted and before later tests could depend on it.
  ASSERT_TRUE(QDir::setCurrent(current.path()));
  // Opening for writing is enough to create the empty file; the prompts only record the request to
  // open it.
  QFile(QStringLiteral("layout_germany_v1.png")).open(QIODevice::WriteOnly);
  Open();
  ChooseLayout(u"Germany_V1");
  Click(kIdcSeeDefaultLayout);
  QDir::setCurrent(previous);
  EXPECT_EQ(prompts_.asked, QStringList{QStringLiteral("open: layout_germany_v1.png")});
}

TEST_F(LayoutDialogTest, EscSavesNothing) {
  CLayout& dialog = Open();
  dialog.show();
  Click(kIdcLockFn);
  Click(Custom(kA));
  Click(Model(kB));
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(QFile::exists(DataFile("app.ini")));
  EXPECT_FALSE(QFile::exists(DataFile("layout_config.bin")));
  EXPECT_EQ(uploads_, 0);
}

TEST_F(LayoutDialogTest, OkWithAnEmptyUsbNameSendsNoName) {
  // Filled with a value that is not zero, so the comparison below can succeed only if the callback
  // really received an empty name.
  uploadedUsbName_.fill('x');
  CLayout& dialog = Open();
  Click(kIdcLayoutOk);
  EXPECT_EQ(uploads_, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(uploadedUsbName_, UsbName{});
  QFile ini(DataFile("app.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  // With no app.ini at the start, OK writes the default selection: index 10 is UK_Quellmark, the
  // layout shown at opening.
  EXPECT_EQ(ini.readAll(), QByteArray("[config]\nUSBName=\ncomboSel=10\n"));
}

TEST_F(LayoutDialogTest, OkHandsOverWhatQuellmarkctlBuildsForTheSameEdits) {
  // Index 3 is Germany_V1, so the dialog starts with the layout that quellmarkctl is given below.
  WriteDataFile("app.ini", "[config]\nUSBName=Desk board\ncomboSel=3\n");
  CLayout& dialog = Open();
  Click(kIdcLockFn);
  Click(Custom(kA));
  Click(Model(kLeftShift));
  Click(Model(96));  // "Ende" under Germany_V1
  // A second click on a held modifier releases it and appends the marker. A thus gets 58, 97,
  // marker, and B below gets 18, then 71 and marker from the two clicks on Ctrl.
  Click(Model(kLeftShift));
  Click(Custom(kB));
  Click(Model(14));
  Click(Model(kLeftCtrl));
  Click(Model(kLeftCtrl));
  Click(kIdcLayoutOk);
  ASSERT_EQ(uploads_, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(Bytes(uploaded_), BuiltByCtl({"--layout", "Germany_V1", "--remap", "46=58,97,marker",
                                          "--remap", "64=18,71,marker"}));
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(uploadedUsbName_.data()), 10), "Desk board");
}

TEST_F(LayoutDialogTest, APackingRefusalIsShownAndNothingIsSent) {
  CLayout& dialog = Open();
  dialog.show();
  Click(kIdcLockFn);
  // 90 keys of 32 codes need 3,060 bytes; the image holds 2,912.
  int keys = 0;
  for (KeySlot key = 0; key < kSlotCount && keys < 90; ++key) {
    // Clicking a disabled key would not select it, and the 32 codes would go to the key chosen
    // before. Only usable keys are counted: at 34 bytes each, 85 take 2,890 bytes and still fit,
    // while the 86th goes past 2,912.
    if (!Control(Custom(key))->isEnabled() || Control(Custom(key))->isHidden()) continue;
    ++keys;
    Click(Custom(key));
    for (int i = 0; i < 32; ++i)
      Click(Model(kA));
  }
  Click(kIdcLayoutOk);
  EXPECT_EQ(uploads_, 0);
  EXPECT_TRUE(dialog.isVisible());
  // Packing comes before saving, so a refusal leaves the settings file unwritten as well as the
  // dialog open.
  EXPECT_FALSE(QFile::exists(DataFile("app.ini")));
  ASSERT_EQ(prompts_.asked.size(), 1);
  EXPECT_TRUE(prompts_.asked[0].contains(QStringLiteral("2912")))
      << prompts_.asked[0].toStdString();
}

TEST_F(LayoutDialogTest, TheThirtyThirdCodeIsRefused) {
  Open();
  Click(kIdcLockFn);
  Click(Custom(kA));
  // The first 32 clicks are taken silently; the 33rd brings the one message and leaves the text as
  // it was.
  for (int i = 0; i < 33; ++i)
    Click(Model(kB));
  EXPECT_EQ(prompts_.asked,
            QStringList{QStringLiteral("message: Input arrived the maximum length!")});
  EXPECT_EQ(AssignmentText().count(QStringLiteral("[B],")), 32);
}

// A file that "layout show" calls damaged is told, at start-up once the window is up, and is
// neither shown as remaps nor uploaded by OK: the freshly built image goes instead.
TEST_F(LayoutDialogTest, ADamagedLastConfigIsToldAndNeitherShownNorUploaded) {
  const QByteArray good = BuiltByCtl({"--layout", "UK", "--remap", "46=58,64"});
  ASSERT_EQ(good.size(), 4096);
  QByteArray shortFile(100, '\0');
  shortFile[6] = 1;
  QByteArray noise(4096, '\0');
  // A fixed formula instead of random bytes, so a failure can be repeated. It starts 11, 48, 85,
  // 122, which is not the magic number.
  for (int i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<char>((i * 37 + 11) % 251);
  QByteArray badMagic = good;
  // The magic number is stored lowest byte first, as 34 12 CD AB, so clearing byte 3 turns
  // 0xABCD1234 into 0x00CD1234.
  badMagic[3] = 0;
  QByteArray overfull = good;
  // 0x3F is 63, which the reader must report as more than the 32 codes a key may have.
  overfull[1185] = 0x3F;
  struct Case {
    const char* name;
    QByteArray bytes;
    const char* problem;
  } cases[] = {
      {"short", shortFile, "the file has 100 bytes of 4096"},
      {"noise", noise, "the magic number is 0x"},
      {"magic", badMagic, "the magic number is 0x00CD1234, not 0xABCD1234"},
      {"overfull", overfull, "more than 32 codes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    prompts_.asked.clear();
    uploads_ = 0;
    WriteDataFile("layout_config.bin", c.bytes);
    CLayout& dialog = Open();
    EXPECT_TRUE(prompts_.asked.isEmpty());  // not before the window is up
    dialog.show();
    // The message comes from the event loop after show(), so the test has to wait for it.
    ASSERT_TRUE(testing::WaitUntil([&] { return !prompts_.asked.isEmpty(); }));
    ASSERT_EQ(prompts_.asked.size(), 1);
    EXPECT_TRUE(prompts_.asked[0].startsWith(QStringLiteral("message: The last configuration ") +
                                             DataFile("layout_config.bin") +
                                             QStringLiteral(" is damaged: ")));
    EXPECT_TRUE(prompts_.asked[0].contains(QString::fromUtf8(c.problem)))
        << prompts_.asked[0].toStdString();
    // It says what is shown instead of the file.
    EXPECT_TRUE(prompts_.asked[0].endsWith(
        QStringLiteral(". It was not loaded: UK_Quellmark is shown with no key remapped.")))
        << prompts_.asked[0].toStdString();
    for (KeySlot slot = 0; slot < kSlotCount; ++slot)
      EXPECT_TRUE(dialog.Editor().Codes(slot).empty()) << slot;
    Click(kIdcLayoutOk);
    ASSERT_EQ(uploads_, 1);
    // The length is given because the literal holds a zero byte, at which a plain C string would
    // end.
    EXPECT_EQ(Bytes(uploaded_).left(7), QByteArray("\x34\x12\xCD\xAB\x08\x68\x00", 7));
    EXPECT_EQ(uploaded_[1184], 0);
    // The next round overwrites the file and clears the prompts, so this dialog must be gone
    // before then.
    dialog_.reset();
  }
}

// Edits are lost only by a layout change, "Clear", "Clear all" and a "Use last config" that
// loaded a file or found none.
TEST_F(LayoutDialogTest, EditsStayWhenNothingReplacesThem) {
  QByteArray damaged = BuiltByCtl({"--layout", "UK", "--remap", "46=58"});
  damaged[0] = 0;
  // Each action runs after the same two codes were given to A. The lambdas work on the fixture's
  // current dialog, so they may be defined before it is opened.
  struct Case {
    const char* name;
    std::function<void()> act;
    const char* told;  // the start of the message, or nullptr for none
  } cases[] = {
      {"the layout already selected", [this] { ChooseLayout(u"UK_Quellmark"); }, nullptr},
      {"Ctrl+Z while the editing half is hidden",
       [this] {
         Click(kIdcLockFn);
         QTest::keyClick(dialog_.get(), Qt::Key_Z, Qt::ControlModifier);
         Click(kIdcLockFn);
       },
       nullptr},
      {"Use last config with a folder in its place",
       [this] {
         // A folder under the file's name exists but cannot be opened as a file, which gives a
         // read error rather than a missing file.
         ASSERT_TRUE(QDir(data_.path()).mkdir(QStringLiteral("layout_config.bin")));
         Click(kIdcUseLastConfig);
       },
       "message: The last configuration could not be read: "},
      {"Use last config with a damaged file",
       [this, &damaged] {
         WriteDataFile("layout_config.bin", damaged);
         Click(kIdcUseLastConfig);
       },
       "message: The last configuration "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the case before left behind. A leftover damaged file would bring its own message
    // at opening, and without app.ini the dialog starts on UK_Quellmark, which the first case
    // relies on.
    QDir(data_.path()).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(data_.path()));
    prompts_.asked.clear();
    CLayout& dialog = Open();
    dialog.show();
    dialog.activateWindow();
    // Qt delivers shortcuts such as Ctrl+Z only in the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    Click(kIdcLockFn);
    Click(Custom(kA));
    Click(Model(kLeftShift));
    Click(Model(kB));
    c.act();
    EXPECT_EQ(dialog.Editor().Codes(kA).size(), 2u);
    // The key shows its last code, B, while the editor still holds both.
    EXPECT_EQ(Control(Custom(kA))->text(), QStringLiteral("B"));
    EXPECT_EQ(dialog.Editor().Text(kA), u"[Shift],[B],");
    if (c.told == nullptr) {
      EXPECT_TRUE(prompts_.asked.isEmpty()) << prompts_.asked.join(u'|').toStdString();
    } else {
      ASSERT_EQ(prompts_.asked.size(), 1);
      EXPECT_TRUE(prompts_.asked[0].startsWith(QString::fromUtf8(c.told)))
          << prompts_.asked[0].toStdString();
      EXPECT_TRUE(prompts_.asked[0].endsWith(QStringLiteral(" The keys were left as they were.")));
    }
    dialog_.reset();
  }
}

// Without the file, "Use last config" works on the image as it stands: the stored layout again
// and the keys that the image remaps (here those the file gave at opening), edits in between gone.
TEST_F(LayoutDialogTest, UseLastConfigWithoutAFileSelectsTheStoredLayoutAndUnpacksTheImage) {
  WriteDataFile("layout_config.bin", BuiltByCtl({"--layout", "USA", "--remap", "46=58,64"}));
  WriteDataFile("app.ini", "[config]\ncomboSel=12\n");
  CLayout& dialog = Open();
  // Removed only after opening, so the remaps are already in the dialog's image. The layout change
  // then empties the editor but not that image, and the button can unpack it again; USA comes from
  // index 12 in app.ini.
  ASSERT_TRUE(QFile::remove(DataFile("layout_config.bin")));
  ChooseLayout(u"UK");
  ASSERT_TRUE(dialog.Editor().Codes(kA).empty());
  Click(kIdcUseLastConfig);
  EXPECT_TRUE(prompts_.asked.isEmpty()) << prompts_.asked.join(u'|').toStdString();
  EXPECT_EQ(Control<QComboBox>(kIdcLayoutCombo)->currentText(), QStringLiteral("USA"));
  EXPECT_EQ(Control(Custom(kA))->text(), QStringLiteral("B"));
  EXPECT_EQ(dialog.Editor().Text(kA), u"[Shift],[B],");
  EXPECT_FALSE(QFile::exists(DataFile("layout_config.bin")));
}

TEST_F(LayoutDialogTest, UseLastConfigShowsWhatTheFileRemaps) {
  QFile built(DataFile("layout_config.bin"));
  ASSERT_TRUE(built.open(QIODevice::WriteOnly));
  built.write(BuiltByCtl({"--layout", "USA", "--remap", "46=58,64"}));
  // The QFile object lives until the end of the test, so without close() its buffered bytes might
  // not be on disk when the dialog reads them.
  built.close();
  WriteDataFile("app.ini", "[config]\ncomboSel=12\n");
  Open();
  EXPECT_EQ(Control<QComboBox>(kIdcLayoutCombo)->currentText(), QStringLiteral("USA"));
  EXPECT_EQ(Control(Custom(kA))->text(), QStringLiteral("B"));
  // The remaps are loaded, but slot 0 is the selected key and has no codes; the text appears once
  // A is clicked.
  EXPECT_TRUE(AssignmentText().isEmpty());
  Click(kIdcLockFn);
  Click(Custom(kA));
  EXPECT_EQ(AssignmentText(), QStringLiteral("[Shift],[B],"));

  // Changes since are dropped again by the button.
  Click(Model(kB));
  Click(kIdcUseLastConfig);
  EXPECT_EQ(dialog_->Editor().Codes(kA).size(), 2u);
}

// A file that is there but cannot be read is told when the operator asks for it, and changes
// nothing.
TEST_F(LayoutDialogTest, AnUnreadableLastConfigIsToldOnRequest) {
  ASSERT_TRUE(QDir(data_.path()).mkdir(QStringLiteral("layout_config.bin")));
  Open();
  EXPECT_TRUE(prompts_.asked.isEmpty());
  Click(kIdcUseLastConfig);
  ASSERT_EQ(prompts_.asked.size(), 1);
  EXPECT_TRUE(prompts_.asked[0].startsWith(
      QStringLiteral("message: The last configuration could not be read")));
  EXPECT_EQ(dialog_->Editor().Image()[0], 0x34);  // the built image's magic number stays
}

TEST_F(LayoutDialogTest, HeldModifiersAreRedOnEveryStyle) {
  for (const QString& styleName : {QStringLiteral("Fusion"), QStringLiteral("Windows")}) {
    SCOPED_TRACE(styleName.toStdString());
    // The style of the whole application, as a desktop would set it.
    QApplication::setStyle(styleName);
    // Confirms that the style was really applied, since setStyle() only returns null for a name it
    // does not know.
    ASSERT_EQ(QApplication::style()->name().toLower(), styleName.toLower());
    CLayout& dialog = Open();
    dialog.show();
    Click(kIdcLockFn);
    Click(Custom(kA));
    Click(Model(kLeftShift));
    Click(Model(kLeftCtrl));
    // Samples one pixel, two in from the key's left edge at half height, away from the legend in
    // the middle.
    const auto red = [&](const QImage& picture, KeySlot slot) {
      const QRect key = Control(Model(slot))->geometry();
      const QColor edge = picture.pixelColor(key.left() + 2, key.center().y());
      return edge.red() > 200 && edge.green() < 80 && edge.blue() < 80;
    };
    const QImage held = dialog.grab().toImage();
    // Checks each visible key, so red on a key that is not held fails as well.
    for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
      if (Control(Model(slot))->isHidden()) continue;
      EXPECT_EQ(red(held, slot), slot == kLeftShift || slot == kLeftCtrl) << slot;
    }
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(Control(Model(kLeftShift)))
                    ->text(QAccessible::Name)
                    .endsWith(QStringLiteral(", held")));

    // Choosing another key to edit ends the hold, both in the picture and in the accessible name.
    Click(Custom(kB));
    const QImage released = dialog.grab().toImage();
    EXPECT_FALSE(red(released, kLeftShift));
    EXPECT_FALSE(red(released, kLeftCtrl));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(Control(Model(kLeftShift)))
                     ->text(QAccessible::Name)
                     .contains(QStringLiteral("held")));
  }
  // Style is global to the application, so later tests need it set back.
  QApplication::setStyle(QStringLiteral("Fusion"));
}

TEST_F(LayoutDialogTest, TheSelectedCustomKeyStandsOutInTheLightAndTheDarkPalette) {
  QApplication::setStyle(QStringLiteral("Fusion"));
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    QApplication::setPalette(dark ? DarkPalette() : QApplication::style()->standardPalette());
    CLayout& dialog = Open();
    dialog.show();
    Click(kIdcLockFn);
    const QImage picture = dialog.grab().toImage();
    // The picture is measured in device pixels and widgets in logical ones; the two differ on a
    // scaled display.
    const qreal scale = picture.devicePixelRatio();
    const auto keyArea = [&](KeySlot slot) {
      QWidget* key = Control(Custom(slot));
      const QRect area(key->mapTo(&dialog, QPoint(0, 0)) * scale, key->size() * scale);
      return area;
    };
    // Blank keys after the layout change: the middle of each is its face.
    const auto face = [&](const QImage& image, KeySlot slot) {
      return image.pixelColor(keyArea(slot).center());
    };
    ASSERT_TRUE(Control(Custom(0))->isChecked());
    const double selected = testing::ContrastRatio(face(picture, 0), face(picture, 1));
    // 3.0 and, for the legend below, 4.5 are the usual WCAG minimum contrasts for controls and for
    // text. Keys 1 and 2 are both unselected and must look practically alike.
    EXPECT_GE(selected, 3.0);
    EXPECT_LT(testing::ContrastRatio(face(picture, 1), face(picture, 2)), 1.1);

    // Its legend reads on it.
    Click(Custom(kA));
    Click(Model(kA));
    const QImage given = dialog.grab().toImage();
    // This key now has a legend that may cover its centre, so its face is sampled near the corner.
    // Slot 0 is no longer selected and serves as the plain key to compare with.
    const QColor keyFace = given.pixelColor(keyArea(kA).topLeft() + QPoint(5, 5) * scale);
    const QColor ink = testing::StrongestInk(given, keyArea(kA).adjusted(4, 4, -4, -4), keyFace);
    EXPECT_GE(testing::ContrastRatio(ink, keyFace), 4.5);
    EXPECT_GE(testing::ContrastRatio(keyFace, face(given, 0)), 3.0);
  }
  QApplication::setPalette(QApplication::style()->standardPalette());
}

TEST_F(LayoutDialogTest, CtrlZTakesBackTheLastCode) {
  CLayout& dialog = Open();
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  Click(kIdcLockFn);
  Click(Custom(kA));
  Click(Model(kLeftShift));
  Click(Model(kA));
  QTest::keyClick(&dialog, Qt::Key_Z, Qt::ControlModifier);
  // Only the last code, A, goes; the key's legend falls back to the Shift that remains.
  EXPECT_EQ(AssignmentText(), QStringLiteral("[Shift],"));
  EXPECT_EQ(Control(Custom(kA))->text(), QStringLiteral("Shift"));
}

TEST_F(LayoutDialogTest, ArrowsMoveWithoutClickingAndTabLeavesTheGrid) {
  CLayout& dialog = Open();
  ChooseLayout(u"USA");
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

  // Hidden widgets cannot take the focus, so the lower half must be open before a Custom key is
  // given it.
  Click(kIdcLockFn);
  Control(Custom(kA))->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), Control(Custom(43)));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
  EXPECT_EQ(QApplication::focusWidget(), Control(Custom(29)));
  // Arrows move the focus only, from 42 to 43 and up to 29, while slot 0 stays selected until the
  // space bar clicks the focused key.
  EXPECT_TRUE(Control(Custom(0))->isChecked());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(Control(Custom(29))->isChecked());
  EXPECT_EQ(dialog_->Editor().CustomSelection(), 29);
  // Along the bottom row the space bar lies between the Alt keys.
  Control(Model(69))->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), Control(Model(70)));
  // The key the grid hides on a US keyboard is passed over.
  Control(Custom(kLeftShift))->setFocus();
  // USA hides slot 55, so Right goes from 54 straight to 56.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), Control(Custom(kZ)));

  // Tab leaves the grid at once.
  Control(Custom(29))->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QWidget* next = QApplication::focusWidget();
  EXPECT_EQ(next, Control<QWidget>(kIdcAssignmentText)) << next->objectName().toStdString();
  // The marker, which no grid shows, takes no focus.
  EXPECT_EQ(Control(Model(111))->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(Control(Custom(111))->focusPolicy(), Qt::NoFocus);
}

}  // namespace
}  // namespace quellmark
