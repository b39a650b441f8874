// SPDX-License-Identifier: GPL-3.0-or-later
// The editing steps of the key remapping, without widgets: click sequences and what they leave.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <vector>

#include "layout/LayoutEditor.h"
#include "layout/LayoutFileReading.h"
#include "support/LayoutEditorFixture.h"
#include "support/Utf8Text.h"

namespace quellmark {
namespace {

using testing::Utf8;

using Bytes = std::vector<std::uint8_t>;

// Runs steps written as words: "lock" / "unlock" (the "Lock Fn" box), "model:S", "custom:S",
// "back", "clear", "clear-all", "reload", "combination", "model:S*N" (N clicks). Returns the
// outcome of the last Model click.
ModelClickResult RunSteps(LayoutEditor& editor, const QString& steps) {
  // Stays at its default when no step is a Model click. Cases such as "lock custom:42 back" expect
  // kAppended then, so the default outcome has to be that value.
  ModelClickResult last;
  for (const QString& step : steps.split(u' ', Qt::SkipEmptyParts)) {
    const QString verb = step.section(u':', 0, 0);
    // For "model:60*32" the argument is "60*32", split again below into slot and count. A word
    // without a colon leaves it empty.
    const QString argument = step.section(u':', 1);
    if (verb == u"lock" || verb == u"unlock") {
      editor.SetEditingView(verb == u"lock");
    } else if (verb == u"model") {
      const int times = argument.contains(u'*') ? argument.section(u'*', 1).toInt() : 1;
      for (int i = 0; i < times; ++i)
        last = editor.ClickModel(argument.section(u'*', 0, 0).toInt());
    } else if (verb == u"custom") {
      // A refused Custom click is a failure of the case, because the later steps would then edit
      // another key.
      EXPECT_TRUE(editor.ClickCustom(argument.toInt())) << step.toStdString();
    } else if (verb == u"back") {
      editor.Back();
    } else if (verb == u"clear") {
      editor.Clear();
    } else if (verb == u"clear-all") {
      editor.ClearAll();
    } else if (verb == u"reload") {
      editor.Reload();
    } else if (verb == u"combination") {
      editor.SetCombination(true);
    } else {
      // A misspelt step would otherwise be skipped and the case could pass without testing it.
      ADD_FAILURE() << "unknown step " << step.toStdString();
    }
  }
  return last;
}

// One row of ClickSequences: the steps to run under a layout, and the state expected of the key
// that is selected on the Custom grid when they end.
struct ClickCase {
  const char16_t* layout;
  const char* steps;
  Bytes codes;             // of the selected Custom key
  const char* text;        // its display text
  const char* buttonText;  // its Custom button
  // Modifiers still held after the last step, in ascending slot order, because the test collects
  // them by walking the slots.
  std::vector<KeySlot> held;
  ModelClick lastClick = ModelClick::kAppended;
  bool combination = false;
};

// The base class has the same name in the testing namespace, so it must be written with its
// qualifier.
class LayoutEditorTest : public testing::LayoutEditorTest {
 protected:
  LayoutEditor editor_;
};

TEST_F(LayoutEditorTest, ClickSequences) {
  // A first click on a modifier appends its code and holds it. In the fifth case the second click
  // on Ctrl appends a single 0xFF and releases Shift as well, so {0xE1, 0xE0, 0xFF} ends with
  // nothing held. Ordinary keys append their code and leave the held modifiers as they are.
  const ClickCase cases[] = {
      // The two-click protocol of the modifiers: the second click appends the marker.
      {u"USA", "lock custom:42 model:54", {0xE1}, "[Shift],", "Shift", {54}},
      {u"USA", "lock custom:42 model:54 model:42", {0xE1, 0x04}, "[Shift],[A],", "A", {54}},
      {u"USA",
       "lock custom:42 model:54 model:42 model:54",
       {0xE1, 0x04, 0xFF},
       "[Shift],[A],[△],",
       "△",
       {}},
      {u"USA",
       "lock custom:42 model:54 model:67",
       {0xE1, 0xE0},
       "[Shift],[Ctrl],",
       "Ctrl",
       {54, 67}},
      {u"USA",
       "lock custom:42 model:54 model:67 model:67",
       {0xE1, 0xE0, 0xFF},
       "[Shift],[Ctrl],[△],",
       "△",
       {}},
      // A Custom click releases what is held.
      {u"USA", "lock custom:42 model:54 model:67 custom:43", {}, "", "", {}},
      // Without the editing view only the Model selection moves.
      {u"USA", "custom:42 model:60 model:54", {}, "", "", {}, ModelClick::kEditingViewOff},
      // The 33rd code is refused, also with the editing view closed.
      {u"USA",
       "lock custom:42 model:60*32 model:60",
       Bytes(32, 0x05),
       "[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],"
       "[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],",
       "B",
       {},
       ModelClick::kMaximumLength},
      {u"USA",
       "lock custom:42 model:60*32 unlock model:54",
       Bytes(32, 0x05),
       "[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],"
       "[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],[B],",
       "B",
       {},
       ModelClick::kMaximumLength},
      // Back takes one code off and leaves the held modifiers alone.
      {u"USA", "lock custom:42 model:54 model:42 back", {0xE1}, "[Shift],", "Shift", {54}},
      {u"USA", "lock custom:42 model:54 model:42 back back", {}, "", "", {54}},
      {u"USA", "lock custom:42 back", {}, "", "", {}},
      // Entries are the legends' short forms.
      {u"USA", "lock custom:42 model:14", {0x1E}, "[!1],", "!\n1", {}},
      {u"France", "lock custom:42 model:13", {0x35}, "[\n²],", "\n²", {}},
      // The same key sends what the layout says.
      {u"Germany_V1", "lock custom:42 model:96", {0x4D}, "[Ende],", "Ende", {}},
      {u"Germany_V2", "lock custom:42 model:95", {0x4D}, "[Ende],", "Ende", {}},
      {u"Germany_V2", "lock custom:42 model:96", {0x47}, "[Rollen],", "Rollen", {}},
      // Clear keeps the combination flag; Clear all does not.
      {u"USA",
       "lock custom:42 model:60 combination clear",
       {},
       "",
       "",
       {},
       ModelClick::kAppended,
       true},
      {u"USA",
       "lock custom:42 model:60 combination clear-all custom:42",
       {},
       "",
       "",
       {},
       ModelClick::kAppended,
       false},
      // Reload gives the selected key its own code, whatever it had.
      {u"USA", "lock custom:42 model:60 model:60 reload", {0x04}, "[A],", "A", {}},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.steps);
    // One editor serves all cases, so each relies on Open to drop the state left by the one
    // before. The seventh case has no "lock" step and expects kEditingViewOff, which needs Open to
    // close the editing view as well.
    editor_.Open(LayoutNamed(c.layout));
    const ModelClickResult last = RunSteps(editor_, QString::fromUtf8(c.steps));
    // Read after the steps, since a case may end on another key than it began with, as the one
    // ending in "custom:43" does.
    const KeySlot key = editor_.CustomSelection();
    const std::span<const std::uint8_t> codes = editor_.Codes(key);
    // std::span has no equality operator, so the codes are copied into a vector to be compared.
    EXPECT_EQ(Bytes(codes.begin(), codes.end()), c.codes);
    // The text joins the short legends, while the button keeps the last legend's line break: slot
    // 14 reads "[!1]," in the text and "!\n1" on the button.
    EXPECT_EQ(Utf8(editor_.Text(key)), c.text);
    EXPECT_EQ(Utf8(editor_.CustomButtonText(key)), c.buttonText);
    std::vector<KeySlot> held;
    for (KeySlot slot = 0; slot < kSlotCount; ++slot)
      if (editor_.Held(slot)) held.push_back(slot);
    EXPECT_EQ(held, c.held);
    // With 32 codes stored and the editing view closed, the outcome is kMaximumLength and not
    // kEditingViewOff, so the length has to be tested first.
    EXPECT_EQ(last.outcome, c.lastClick);
    EXPECT_EQ(editor_.Combination(key), c.combination);
  }
}

// Clicks in the editor (by slot) pack to the same image as quellmarkctl's options for the same
// edits (by the numbers printed beside the keys), the marker of a released modifier named
// "marker".
TEST_F(LayoutEditorTest, ClicksPackAsQuellmarkctlBuilds) {
  // Clicks name slots and options name printed numbers: slots 42, 54 and 60 become 46, 58 and 64
  // (plus 4), but slot 96 becomes 97 (plus 1). In the UK case the clicks add to the code that
  // Reload gave slot 96, so --remap has to add to what --reload left.
  struct Case {
    const char16_t* layout;
    const char* clicks;
    QStringList options;
  } cases[] = {
      {u"USA", "lock custom:42 model:54 model:60", {"--layout", "USA", "--remap", "46=58,64"}},
      {u"Germany_V1",
       "lock custom:42 model:54 model:96 model:54 custom:43 model:67 model:67",
       {"--layout", "Germany_V1", "--remap", "46=58,97,marker", "--remap", "47=71,marker"}},
      {u"UK",
       "lock reload custom:96 model:1 back model:2",
       {"--layout", "UK", "--reload", "--remap", "97=3"}},
      {u"Hebrew",
       "lock custom:42 model:60 combination custom:43 model:44",
       {"--layout", "Hebrew", "--remap", "46=64", "--remap", "47=48", "--combination", "46"}},
  };
  QTemporaryDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicks);
    // A new editor for each case, as the tool also starts from nothing on each run.
    LayoutEditor editor;
    editor.Open(LayoutNamed(c.layout));
    RunSteps(editor, QString::fromUtf8(c.clicks));
    // Pack writes the assignments into the image, so it must come before the bytes are copied.
    ASSERT_TRUE(editor.Pack());
    const QByteArray clicked(reinterpret_cast<const char*>(editor.Image().data()),
                             static_cast<qsizetype>(editor.Image().size()));

    const QString out = dir.filePath(QStringLiteral("built.bin"));
    QProcess ctl;
    ctl.start(QStringLiteral(QUELLMARK_CTL),
              QStringList{"layout", "build"} + c.options + QStringList{"-o", out});
    // False if the program could not be started or ran longer than 30 seconds; the exit code has a
    // meaning only after it has finished.
    ASSERT_TRUE(ctl.waitForFinished(30000));
    // Must hold before the file is read: all cases share built.bin, and a failed run could leave
    // the previous case's image there.
    ASSERT_EQ(ctl.exitCode(), 0) << ctl.readAllStandardError().toStdString();
    QFile built(out);
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    // Compares the whole image, so header, key records and assignment data must all agree.
    EXPECT_EQ(built.readAll(), clicked);
  }
}

TEST_F(LayoutEditorTest, ReloadGivesEveryKeyButTheVendorFunctionsItsOwnCode) {
  editor_.Open(LayoutNamed(u"Germany_V1"));
  editor_.SetEditingView(true);
  // The flag is set on key 0 so that the Clear all further down has one to remove.
  RunSteps(editor_, "custom:0 combination reload");
  int keysWithCodes = 0;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    const bool vendor = LayoutCatalogue::Kind(slot) == SlotKind::kVendorFunction;
    EXPECT_EQ(editor_.Codes(slot).size(), vendor ? 0u : 1u) << slot;
    // Vendor functions show their legend too, although they receive no code.
    EXPECT_EQ(editor_.CustomButtonText(slot), LayoutCatalogue::Legend(editor_.Layout(), slot));
    if (!vendor) {
      ++keysWithCodes;
      EXPECT_EQ(editor_.Codes(slot)[0], LayoutCatalogue::Usage(editor_.Layout(), slot)) << slot;
    }
  }
  // 112 slots less the 8 vendor functions leaves 104, the marker included.
  EXPECT_EQ(keysWithCodes, 104);
  EXPECT_EQ(editor_.Codes(111)[0], 0xFF);

  editor_.ClearAll();
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_TRUE(editor_.Codes(slot).empty()) << slot;
    EXPECT_FALSE(editor_.Combination(slot)) << slot;
  }
  EXPECT_EQ(editor_.CustomSelection(), 0);
}

TEST_F(LayoutEditorTest, LayoutChangeBlanksTheCustomGridButTheVendorLegends) {
  editor_.Open(LayoutNamed(u"USA"));
  RunSteps(editor_, "lock custom:42 model:60");
  editor_.ChangeLayout(LayoutNamed(u"UK"));
  QStringList shown;
  // Walking the slots in order gives the legends in a fixed order: Fn is slot 72 and the other
  // four are slots 78 to 81. Slots 75 to 77 are vendor functions too, yet their buttons are blank.
  for (KeySlot slot = 0; slot < kSlotCount; ++slot)
    if (!editor_.CustomButtonText(slot).empty())
      shown << QString::fromStdU16String(std::u16string(editor_.CustomButtonText(slot)));
  EXPECT_EQ(shown, (QStringList{"Fn", "USB", "2.4G", "BT", "Touch Pad"}));
  EXPECT_TRUE(editor_.Codes(42).empty());
  EXPECT_EQ(editor_.CustomSelection(), 0);
  EXPECT_EQ(editor_.ModelSelection(), 0);
}

TEST_F(LayoutEditorTest, KeysWithoutAButtonCannotBeClicked) {
  editor_.Open(LayoutNamed(u"USA"));
  // With the editing view open, a refused Model click can be put down to the key itself and not to
  // kEditingViewOff.
  editor_.SetEditingView(true);
  for (KeySlot slot : {72, 75, 81, 111}) {
    EXPECT_FALSE(editor_.ClickCustom(slot)) << slot;
    EXPECT_EQ(editor_.ClickModel(slot).outcome, ModelClick::kNotSelectable) << slot;
  }
  // No Custom click was accepted, so slot 0 should still be selected, and a Model click that got
  // through would have left its code there.
  EXPECT_TRUE(editor_.Codes(0).empty());
}

// "Use last config": the file's assignments under the stored layout, each Custom key showing the
// legend of its last code.
TEST_F(LayoutEditorTest, RestoringAFileShowsTheLastCodesLegend) {
  editor_.Open(LayoutNamed(u"USA"));
  RunSteps(editor_, "lock custom:42 model:54 model:60 custom:43 model:42");
  ASSERT_TRUE(editor_.Pack());
  const LayoutConfigImage packed = editor_.Image();

  LayoutEditor loaded;
  // Opened under a different layout on purpose, so the USA legends have to come from the layout
  // given to RestoreAssignments. The image does not name its layout: many layouts pack to
  // identical bytes.
  loaded.Open(LayoutNamed(u"UK_Quellmark"));
  // Loading only brings in the bytes; the assignments are decoded from them by the next call.
  loaded.LoadBytes(packed);
  const UnpackReport report = loaded.RestoreAssignments(LayoutNamed(u"USA"));
  EXPECT_TRUE(report.Clean());
  // The key holds 0xE1 and 0x05; the button shows the legend of the last one, B, while the text
  // lists both.
  EXPECT_EQ(Utf8(loaded.CustomButtonText(42)), "B");
  EXPECT_EQ(Utf8(loaded.Text(42)), "[Shift],[B],");
  EXPECT_EQ(Utf8(loaded.CustomButtonText(43)), "A");
  EXPECT_EQ(loaded.CustomSelection(), 0);
  EXPECT_TRUE(loaded.Text(0).empty());
}

TEST_F(LayoutEditorTest, AShortFileReplacesOnlyItsOwnBytes) {
  editor_.Open(LayoutNamed(u"USA"));
  // Copied before loading, because Image() afterwards returns the changed bytes.
  const LayoutConfigImage built = editor_.Image();
  const Bytes shortFile(100, 0xAA);
  editor_.LoadBytes(shortFile);
  // 100 bytes cover the header, records 0 to 2 and part of record 3, so the boundary falls inside
  // a record. ASSERT stops at the first wrong byte instead of reporting thousands.
  for (std::size_t i = 0; i < kLayoutConfigImageSize; ++i)
    ASSERT_EQ(editor_.Image()[i], i < 100 ? 0xAA : built[i]) << i;
}

// A file is loaded or sent only as a whole sound document; anything else comes back as a reason.
TEST_F(LayoutEditorTest, ReadingAFileGivesADocumentOrAReason) {
  editor_.Open(LayoutNamed(u"USA"));
  // "combination" marks key 42, the selected one, so the document read back has a flag to show
  // besides its two codes.
  RunSteps(editor_, "lock custom:42 model:54 model:60 combination");
  ASSERT_TRUE(editor_.Pack());
  const Bytes sound(editor_.Image().begin(), editor_.Image().end());

  const LayoutFileRead read = ReadLayoutDocument(sound, LayoutNamed(u"USA"));
  ASSERT_TRUE(read) << read.reason;
  EXPECT_TRUE(read.reason.Empty());
  EXPECT_EQ(read.document->image, editor_.Image());
  EXPECT_EQ(read.document->selectedLayout, LayoutNamed(u"USA"));
  // Refers into read.document, so it is valid only as long as read is.
  const KeyAssignments& assignments = read.document->assignments;
  EXPECT_EQ(assignments.assignedCount[42], 2);
  EXPECT_EQ(assignments.combinationFlag[42], 1);
  EXPECT_EQ(Utf8(assignments.assignmentText[42]), "[Shift],[B],");

  Bytes noMagic = sound;
  // Byte 0 is the low byte of the magic number, so 0xABCD1234 turns into 0xABCD1200, the value
  // quoted in the reason.
  noMagic[0] = 0;
  const struct {
    const char* name;
    Bytes bytes;
    // Passed apart from the bytes: the "long" case hands over a sound 4096-byte image but states
    // 5000, and the size alone must get it refused.
    std::size_t fileSize;
    const char* reason;
  } damaged[] = {
      {"magic", noMagic, 4096, "the magic number is 0xABCD1200"},
      {"short", Bytes(sound.begin(), sound.begin() + 100), 100, "the file has 100 bytes of 4096"},
      {"long", sound, 5000, "only the first 4096 are a layout configuration"},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.name);
    const LayoutFileRead refused = ReadLayoutDocument(c.bytes, LayoutNamed(u"USA"), c.fileSize);
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.document.has_value());
    // The leading colons are needed because testing alone means this project's own namespace here.
    // Matching a part leaves the rest of the message free to change.
    EXPECT_THAT(refused.reason.English(), ::testing::HasSubstr(c.reason));
  }
}

}  // namespace
}  // namespace quellmark
