// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader reads from the layout dialog, in English and German: each key by the
// number printed beside it and its legend, the Custom keys with their codes, the selection and
// the held modifiers as states, each number once, the codes field in words, and
// nothing reported as showing that the collapsed window does not show.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "AccessibleEventLog.h"
#include "gui/ProgramTranslation.h"
#include "gui/SpokenStatus.h"
#include "gui/layout/CLayout.h"
#include "layout/LayoutCatalogue.h"
#include "res/DialogBuilder.h"
#include "res/LayoutDialogTemplate.h"
#include "support/RecordingPrompts.h"

namespace quellmark {
namespace {

constexpr KeySlot kA = 42;
constexpr KeySlot kLeftShift = 54;
constexpr KeySlot kS = 43;
constexpr KeySlot kCapsLock = 41;

// Every object of the tree under |root|, |root| first. A list's items are left to Qt: they live
// in the list's own popup window, which has a place of its own on the screen.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
  visit(root);
  if (root->role() == QAccessible::ComboBox) return;
  for (int i = 0; i < root->childCount(); ++i) {
    if (QAccessibleInterface* child = root->child(i)) Walk(child, visit);
  }
}

std::vector<QObject*> Related(QWidget* widget, QAccessible::Relation relation) {
  std::vector<QObject*> objects;
  for (const auto& [other, kind] :
       QAccessible::queryAccessibleInterface(widget)->relations(relation))
    objects.push_back(other->object());
  return objects;
}

class LayoutAccessibilityTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    translation_ = std::make_unique<ProgramTranslation>(
        QLocale(QString::fromLatin1(GetParam())), QStringList{QStringLiteral(QUELLMARK_QM_DIR)});
    dialog_ = std::make_unique<CLayout>(CLayout::Context{prompts_, data_.path(), {}}, nullptr);
  }
  void TearDown() override {
    dialog_.reset();
    translation_.reset();
  }

  bool German() const { return QLatin1String(GetParam()) == QLatin1String("de"); }
  template <class Widget = QAbstractButton>
  Widget* Control(int id) const {
    Widget* widget = FindControl<Widget>(*dialog_, id);
    EXPECT_NE(widget, nullptr) << id;
    return widget;
  }
  QAbstractButton* Model(KeySlot slot) const {
    return Control(LayoutCatalogue::ModelControlId(slot));
  }
  QAbstractButton* Custom(KeySlot slot) const {
    return Control(LayoutCatalogue::CustomControlId(slot));
  }
  void ChooseUsa() const {
    auto* combo = Control<QComboBox>(kIdcLayoutCombo);
    const int usa = *LayoutCatalogue::FindLayout(u"USA");
    combo->setCurrentIndex(usa);
    emit combo->activated(usa);
  }
  testing::RecordingPrompts prompts_;
  QTemporaryDir data_;
  std::unique_ptr<ProgramTranslation> translation_;
  std::unique_ptr<CLayout> dialog_;
};

TEST_P(LayoutAccessibilityTest, KeysReadTheirNumbersLegendsCodesAndStates) {
  ChooseUsa();
  dialog_->show();
  Control(kIdcLockFn)->click();
  Custom(kA)->click();
  Model(kLeftShift)->click();  // held
  Model(kA)->click();

  struct Row {
    QWidget* widget;
    QString english;
    QString german;
    QString number;
    bool checked = false;
    bool pressed = false;
  };
  const Row rows[] = {
      {Model(0), "Model key 1: Esc", "Vorlagentaste 1: Esc", "1"},
      {Model(70), "Model key 74: Space", "Vorlagentaste 74: Leertaste", "74"},
      {Model(73), "Model key 77: Menu", "Vorlagentaste 77: Menü", "77"},
      {Model(101), "Model key 102: Up", "Vorlagentaste 102: Nach oben", "102"},
      {Model(78), "Model key 79: USB", "Vorlagentaste 79: USB", "79"},
      {Model(kLeftShift), "Model key 58: Shift, held", "Vorlagentaste 58: Shift, gehalten", "58",
       false, true},
      {Model(kA), "Model key 46: A", "Vorlagentaste 46: A", "46", true},
      {Custom(kA), "Custom key 46, A: Shift, A", "Eigene Taste 46, A: Shift, A", "46", true},
      {Custom(70), "Custom key 74, Space: no codes", "Eigene Taste 74, Leertaste: keine Codes",
       "74"},
      {Custom(0), "Custom key 1, Esc: no codes", "Eigene Taste 1, Esc: keine Codes", "1"},
      {Custom(75), "Custom key 14", "Eigene Taste 14", "14"},
      {Custom(80), "Custom key 81: BT", "Eigene Taste 81: BT", "81"},
  };
  for (const Row& row : rows) {
    const QString name = German() ? row.german : row.english;
    SCOPED_TRACE(name.toStdString());
    QAccessibleInterface* key = QAccessible::queryAccessibleInterface(row.widget);
    ASSERT_NE(key, nullptr);
    // One of many, not a check box: radio-like, checked only where selected.
    EXPECT_EQ(key->role(), QAccessible::RadioButton);
    EXPECT_EQ(key->text(QAccessible::Name), name);
    EXPECT_TRUE(key->state().checkable);
    EXPECT_EQ(bool(key->state().checked), row.checked);
    EXPECT_EQ(bool(key->state().pressed), row.pressed);
    // The number printed beside the key is said once: in the name, and not as a label too.
    EXPECT_TRUE(Related(row.widget, QAccessible::Label).empty());
    EXPECT_EQ(name.count(row.number), 1);
  }
  int checkedCustomKeys = 0;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot)
    if (QAccessible::queryAccessibleInterface(Custom(slot))->state().checked) ++checkedCustomKeys;
  EXPECT_EQ(checkedCustomKeys, 1);

  // The codes field reads its entries as words; the marker is a word, not a shape.
  auto* codes = Control<QPlainTextEdit>(kIdcAssignmentText);
  QAccessibleInterface* field = QAccessible::queryAccessibleInterface(codes);
  EXPECT_EQ(field->text(QAccessible::Name),
            German() ? QStringLiteral("Codes der gewählten eigenen Taste")
                     : QStringLiteral("Codes of the selected Custom key"));
  EXPECT_EQ(field->text(QAccessible::Value), QStringLiteral("Shift, A"));
  Model(kLeftShift)->click();  // the second click: the marker, and Shift is let go
  EXPECT_EQ(codes->toPlainText(), QStringLiteral("[Shift],[A],[△],"));
  const QString withMarker =
      German() ? QStringLiteral("Shift, A, Markierung") : QStringLiteral("Shift, A, Marker");
  EXPECT_EQ(field->text(QAccessible::Value), withMarker);
  ASSERT_NE(field->textInterface(), nullptr);
  EXPECT_EQ(field->textInterface()->text(0, field->textInterface()->characterCount()), withMarker);
  EXPECT_TRUE(field->state().readOnly);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(Model(kLeftShift))->state().pressed);
  EXPECT_EQ(
      QAccessible::queryAccessibleInterface(Custom(kA))->text(QAccessible::Name),
      (German() ? QStringLiteral("Eigene Taste 46, A: ") : QStringLiteral("Custom key 46, A: ")) +
          withMarker);

  // A screen reader's "press" selects a key as a click does.
  QAccessibleInterface* q = QAccessible::queryAccessibleInterface(Custom(28));
  ASSERT_NE(q->actionInterface(), nullptr);
  q->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(dialog_->Editor().CustomSelection(), 28);
  EXPECT_TRUE(q->state().checked);
}

TEST_P(LayoutAccessibilityTest, NothingBeyondTheWindowsEdgeReportsShowing) {
  dialog_->show();
  for (const bool expanded : {false, true, false}) {
    SCOPED_TRACE(expanded ? "expanded" : "collapsed");
    if (expanded != Control(kIdcLockFn)->isChecked()) Control(kIdcLockFn)->click();
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(dialog_.get());
    const QRect inside = window->rect();
    int showing = 0;
    int showingBelow = 0;
    Walk(window, [&](QAccessibleInterface* object) {
      const QAccessible::State state = object->state();
      if (state.invisible) return;
      ++showing;
      const QRect rect = object->rect();
      if (!inside.intersects(rect)) {
        ++showingBelow;
        ADD_FAILURE() << object->text(QAccessible::Name).toStdString() << " at " << rect.y()
                      << " beyond " << inside.bottom();
      }
      // Something focusable that takes no room is nowhere to be seen.
      if (state.focusable && !state.disabled) {
        EXPECT_FALSE(rect.isEmpty()) << object->text(QAccessible::Name).toStdString();
      }
    });
    EXPECT_EQ(showingBelow, 0);
    // The Custom grid is there exactly while the window shows it.
    EXPECT_EQ(!QAccessible::queryAccessibleInterface(Custom(0))->state().invisible, expanded);
    EXPECT_GT(showing, expanded ? 400 : 200);
  }
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(Model(kMarkerSlot))->state().invisible);
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(Model(kMarkerSlot))->state().focusable);
}

// A layout change tells each key's new name once: by its new legend (Qt tells of a new text) or
// else by one name event, and nothing for a key whose name stays; a hidden key (the key the
// ANSI layouts hide) is read afresh when it shows.
TEST_P(LayoutAccessibilityTest, LayoutChangeTellsEachRenamedKeyOnce) {
  dialog_->show();
  Control(kIdcLockFn)->click();
  std::vector<QAbstractButton*> keys;
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    keys.push_back(Model(slot));
    keys.push_back(Custom(slot));
  }
  const auto snapshot = [&] {
    std::vector<std::pair<QString, QString>> shown;
    for (QAbstractButton* key : keys)
      shown.emplace_back(key->text(),
                         QAccessible::queryAccessibleInterface(key)->text(QAccessible::Name));
    return shown;
  };
  const auto before = snapshot();
  testing::AccessibleEventLog events;
  ChooseUsa();
  const auto after = snapshot();
  int renamed = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    SCOPED_TRACE(after[i].second.toStdString());
    const bool newText = before[i].first != after[i].first;
    const qsizetype nameEvents = events.Texts(keys[i], QAccessible::NameChanged).size();
    if (before[i].second != after[i].second && keys[i]->isVisible()) {
      ++renamed;
      EXPECT_EQ(int(newText) + nameEvents, 1);
    } else {
      EXPECT_EQ(nameEvents, 0);
    }
  }
  EXPECT_GT(renamed, 0);  // the change did rename: the check above was not idle
}

// A Model key press says what the selected Custom key holds now, wherever the focus is.
TEST_P(LayoutAccessibilityTest, ModelKeyPressSaysWhatTheCustomKeyHolds) {
  ChooseUsa();
  dialog_->show();
  Control(kIdcLockFn)->click();
  Custom(kCapsLock)->click();
  testing::AccessibleEventLog events;
  Model(kA)->click();
  Model(kS)->click();
  const QWidget* said = &dialog_->spokenStatus().notification();
  const QString caps = QStringLiteral("Caps");  // the legend, in every language
  EXPECT_EQ(events.Texts(said, QAccessible::ObjectShow),
            (QStringList{caps + QStringLiteral(": A"), caps + QStringLiteral(": A, S")}));
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutAccessibilityTest, ::testing::Values("en", "de"));

}  // namespace
}  // namespace quellmark
