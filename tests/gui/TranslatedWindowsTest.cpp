// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in German, French and Spanish: every text of every dialog fits its control, the
// lower layers' sentences are translated at the window and are the layers' own English without a
// translation, and the layout names, legends and file names are never translated.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <climits>
#include <memory>

#include "MainWindowFixture.h"
#include "gui/GroupBoxTitle.h"
#include "gui/ProgramTranslation.h"
#include "gui/layout/CLayout.h"
#include "gui/layout/KeyAccessibleName.h"
#include "gui/update/CExit.h"
#include "gui/update/CFirmware.h"
#include "gui/update/CountdownButton.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutEditor.h"
#include "layout/LayoutFileReading.h"
#include "res/ExitDialogTemplate.h"
#include "res/LayoutDialogTemplate.h"
#include "res/MainDialogTemplate.h"
#include "session/FormatThousands.h"
#include "update/AutoUpdatePlan.h"
#include "update/FirmwareVersionReadout.h"

namespace quellmark {
namespace {

QStringList TranslationFolders() {
  return {QStringLiteral(QUELLMARK_QM_DIR)};
}

// Why |widget|'s text does not fit the rectangle the template gives it, or empty when it does.
QString WhyTextDoesNotFit(const QWidget& widget) {
  const QFontMetrics metrics(widget.font());
  const QStyle& style = *widget.style();
  const auto widest = [&](const QString& text) {
    int width = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
      width = std::max(width, metrics.horizontalAdvance(line));
    return width;
  };
  QString text;
  int needed = 0;
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
    text = label->text();
    if (label->wordWrap()) {
      // Lines, not pixels, for the height: the font's line height is the painting's concern.
      const QRect bound = metrics.boundingRect(QRect(0, 0, widget.width(), INT_MAX / 2),
                                               int(label->alignment()) | Qt::TextWordWrap, text);
      const int lines = (bound.height() + metrics.leading()) / metrics.lineSpacing();
      const int room = std::max(1, (widget.height() + metrics.leading()) / metrics.lineSpacing());
      if (lines > room || bound.width() > widget.width()) {
        return QStringLiteral("\"%1\" needs %2 lines of %3 px in %4 lines of %5 px")
            .arg(text)
            .arg(lines)
            .arg(bound.width())
            .arg(room)
            .arg(widget.width());
      }
      return {};
    }
    needed = widest(text);
  } else if (const auto* check = qobject_cast<const QCheckBox*>(&widget)) {
    text = check->text();
    needed = style.pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &widget) +
             style.pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &widget) + widest(text);
  } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
    // A countdown's caption is what the eye reads; its text is only its name.
    const auto* countdown = qobject_cast<const CountdownButton*>(button);
    text = countdown != nullptr ? countdown->caption() : button->text();
    needed = widest(text) + 2 * style.pixelMetric(QStyle::PM_ButtonMargin, nullptr, &widget);
  } else if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
    text = group->title();
    // The frame runs on either side of the title.
    needed = widest(text) + 2 * metrics.averageCharWidth();
  } else {
    return {};
  }
  if (needed <= widget.width()) return {};
  return QStringLiteral("\"%1\" needs %2 px in %3").arg(text).arg(needed).arg(widget.width());
}

// The controls of |parent|: its own children, and those of the panels it groups them in.
QList<const QWidget*> ControlsOf(const QWidget& parent) {
  QList<const QWidget*> controls;
  for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->metaObject() == &QWidget::staticMetaObject)
      controls << ControlsOf(*child);
    else
      controls << child;
  }
  return controls;
}

// A group box's title is drawn over the frame's top edge: another control there hides it.
QString WhatTheGroupTitleRunsInto(const QWidget& widget) {
  const auto* group = qobject_cast<const QGroupBox*>(&widget);
  if (group == nullptr || group->title().isEmpty()) return {};
  const QRect title = GroupBoxTitleRect(*group);
  for (const QWidget* other :
       group->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (other == group || other->isHidden()) continue;
    QRect occupied = other->geometry();
    // A label takes only the room its text takes.
    if (const auto* label = qobject_cast<const QLabel*>(other)) {
      occupied = QFontMetrics(label->font())
                     .boundingRect(label->rect(), int(label->alignment()) | Qt::TextWordWrap,
                                   label->text())
                     .translated(label->pos());
    }
    if (!occupied.intersects(title)) continue;
    // A control inside the frame, under the title row, is the group's content.
    if (other->geometry().contains(title)) continue;
    return QStringLiteral("title \"%1\" runs into %2 \"%3\"")
        .arg(group->title(), other->objectName(), other->property("text").toString());
  }
  return {};
}

// The texts of |dialog|'s controls that do not fit; the keys of the layout grids show legends,
// which are not translated, and controls the program never shows are left out.
// |container| is the dialog or one of its group boxes, which hold their own controls; panels
// the dialog groups controls in are looked into.
QStringList TextsThatDoNotFit(const QWidget& dialog, const QWidget& container) {
  QStringList problems;
  for (const QWidget* child : ControlsOf(container)) {
    if (child->isHidden()) continue;
    bool isNumber = false;
    const int id = child->objectName().toInt(&isNumber);
    if (isNumber && LayoutCatalogue::SlotOfControlId(id)) continue;
    QString problem = WhyTextDoesNotFit(*child);
    if (problem.isEmpty()) problem = WhatTheGroupTitleRunsInto(*child);
    if (!problem.isEmpty())
      problems
          << QStringLiteral("%1 %2: %3").arg(dialog.windowTitle(), child->objectName(), problem);
    if (qobject_cast<const QGroupBox*>(child) != nullptr)
      problems << TextsThatDoNotFit(dialog, *child);
  }
  return problems;
}

QStringList TextsThatDoNotFit(const QWidget& dialog) {
  return TextsThatDoNotFit(dialog, dialog);
}

class TranslatedWindowsTest : public testing::MainWindowFixture,
                              public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    translation = std::make_unique<ProgramTranslation>(QLocale(QString::fromLatin1(GetParam())),
                                                       TranslationFolders());
    ASSERT_TRUE(translation->ProgramTranslated()) << GetParam();
  }
  void TearDown() override {
    MainWindowFixture::TearDown();
    translation.reset();
  }

  std::unique_ptr<ProgramTranslation> translation;
};

TEST_P(TranslatedWindowsTest, EveryTextFitsItsControl) {
  Open();
  CLayout layout({prompts, folder.path(), {}}, nullptr);
  CExit exit(CExit::kCountdownSeconds, std::chrono::hours(1));
  for (const QWidget* dialog :
       {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&window->firmwareDialog()),
        static_cast<QWidget*>(&layout), static_cast<QWidget*>(&exit)}) {
    const QStringList problems = TextsThatDoNotFit(*dialog);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(QLatin1Char('\n')).toStdString();
  }
  // The texts really are translated, not English that happens to fit.
  EXPECT_NE(FindControl<QAbstractButton>(*window, kIdcReset)->text(), QStringLiteral("Reset"));
  EXPECT_NE(exit.windowTitle(), QStringLiteral("Exit"));
  EXPECT_NE(FindControl<CountdownButton>(exit, kIdcExitOk)->caption(), QStringLiteral("Done(30s)"));
  // The line under the progress bar when the keyboard is pulled out in the middle of a transfer.
  auto* status = window->firmwareDialog().findChild<QLabel*>(QStringLiteral("transferStatus"));
  ASSERT_NE(status, nullptr);
  TransferOutcome gone;
  gone.cause = Outcome::kConnectionLost;
  gone.where.block = 40;
  gone.where.bytesSent = 40960;
  gone.where.imageLength = 131072;
  status->setText(QCoreApplication::translate("quellmark::CFirmware", "Stopped: %1")
                      .arg(DescribeOutcome(gone).Translated()));
  EXPECT_EQ(WhyTextDoesNotFit(*status), QString());
  // The question the main window asks, as the prompts hear it.
  prompts.yesNoAnswers.push_back(false);
  QMetaObject::invokeMethod(window.get(), "OnAdvanceClicked");
  ASSERT_EQ(prompts.asked.size(), 1);
  EXPECT_FALSE(prompts.asked.front().contains(QStringLiteral("upgrade the firmware")))
      << prompts.asked.front().toStdString();
}

TEST_P(TranslatedWindowsTest, LayoutNamesLegendsAndFileNamesStayAsTheyAre) {
  Open();
  CLayout layout({prompts, folder.path(), {}}, nullptr);
  auto* combo = FindControl<QComboBox>(layout, kIdcLayoutCombo);
  ASSERT_EQ(combo->count(), LayoutCatalogue::LayoutCount());
  for (int index = 0; index < combo->count(); ++index) {
    EXPECT_EQ(combo->itemText(index).toStdU16String(), LayoutCatalogue::Name(index));
  }
  const int shown = combo->currentIndex();
  for (KeySlot slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_EQ(FindControl<QAbstractButton>(layout, LayoutCatalogue::ModelControlId(slot))
                  ->text()
                  .toStdU16String(),
              LayoutCatalogue::Legend(shown, slot))
        << slot;
  }
  // The names in a translated sentence are the ones on disk and in the catalogue.
  const QString message =
      QCoreApplication::translate("quellmark::CLayout", "The picture %1 could not be opened.")
          .arg(QStringLiteral("layout_germany_v1.png"));
  EXPECT_NE(message, QStringLiteral("The picture layout_germany_v1.png could not be opened."));
  EXPECT_TRUE(message.contains(QStringLiteral("layout_germany_v1.png")));
}

TEST_P(TranslatedWindowsTest, LowerLayerSentencesAreTranslatedAroundTheirNumbers) {
  TransferOutcome outcome;
  outcome.cause = Outcome::kConnectionLost;
  outcome.where.bytesSent = 1024;
  outcome.where.imageLength = 4096;
  const QString gone = DescribeOutcome(outcome).Translated();
  EXPECT_NE(gone.toStdString(), DescribeOutcome(outcome).English());
  EXPECT_TRUE(gone.contains(QStringLiteral("1024")) && gone.contains(QStringLiteral("4096")));
  EXPECT_NE(OutcomeMessage(TransferFault::kBlockRejected)->Translated(),
            QStringLiteral("Program error. Please try again!"));
  const TranslatableText tooManyCodes = DescribePackResult({PackStatus::kTooManyCodes, 0, 0, 7});
  EXPECT_NE(tooManyCodes.Translated().toStdString(), tooManyCodes.English());
  EXPECT_NE(ModelKeyName(54, QStringLiteral("Shift"), true),
            QStringLiteral("Model key 58: Shift, held"));
  const std::vector<std::uint8_t> shortFile(100, 0);
  const TranslatableText damaged = ReadLayoutDocument(shortFile, 0).reason;
  EXPECT_NE(damaged.Translated().toStdString(), damaged.English());
}

TEST_P(TranslatedWindowsTest, NumbersAreGroupedAsTheLanguageGroupsThem) {
  // In German "1,000" reads as "one": each language groups with its own mark.
  const QString mark =
      std::string(GetParam()) == "fr" ? QStringLiteral("\u00a0") : QStringLiteral(".");
  EXPECT_EQ(FormatThousands(1234567), QStringList({"1", "234", "567"}).join(mark));
  EXPECT_EQ(FormatClickCount(-1234.9f), QStringList({"-1", "234"}).join(mark));
  Open();
  const QString limit = FindControl<QLabel>(*window, kIdcLimitValue)->text();
  EXPECT_TRUE(limit.contains(mark) && !limit.contains(QLatin1Char(','))) << limit.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslatedWindowsTest, ::testing::Values("de", "fr", "es"));

TEST(ProgramTranslationTest, EnglishAndTheCLocaleLoadNothingAndGermanFindsItsFile) {
  for (const char* name : {"C", "en_GB", "en_US"}) {
    const ProgramTranslation english(QLocale(QString::fromLatin1(name)), TranslationFolders());
    EXPECT_FALSE(english.ProgramTranslated()) << name;
    EXPECT_EQ(QCoreApplication::translate("MainDialog", "Reset"), QStringLiteral("Reset"));
  }
  {
    // The first folder that has the file wins; a folder without it is passed over.
    const ProgramTranslation german(
        QLocale(QStringLiteral("de_DE")),
        {QStringLiteral("/nonexistent"), QStringLiteral(QUELLMARK_QM_DIR)});
    ASSERT_TRUE(german.ProgramTranslated());
    EXPECT_TRUE(german.ProgramFile().endsWith(QStringLiteral("quellmark_de.qm")));
    EXPECT_EQ(QCoreApplication::translate("MainDialog", "Reset"), QStringLiteral("Zurücksetzen"));
  }
  // Gone with the object: nothing stays translated for the next test.
  EXPECT_EQ(QCoreApplication::translate("MainDialog", "Reset"), QStringLiteral("Reset"));
}

TEST(ProgramTranslationTest, LooksBesideTheProgramAndUnderTheInstallPrefix) {
  const QString program = QCoreApplication::applicationDirPath();
  EXPECT_EQ(
      ProgramTranslation::Folders(),
      QStringList({program + QStringLiteral("/translations"),
                   QDir::cleanPath(program + QStringLiteral("/../share/quellmark/translations"))}));
}

// Without a translation, each sentence the windows show from a lower layer's result is the English
// the command line prints, byte for byte.
TEST(UntranslatedTextsTest, TransferOutcomesReadAsTheUpdateLayerWritesThem) {
  // Every cause a transfer ends with, where it can end with it.
  const std::pair<EndCause, EndPhase> ends[] = {
      {Outcome::kDone, EndPhase::kBlockCheck},
      {Outcome::kNotFound, EndPhase::kBeforeSending},
      {Outcome::kRefused, EndPhase::kHeader},
      {Outcome::kForeignReply, EndPhase::kHeader},
      {Outcome::kNoReply, EndPhase::kHeader},
      {TransferFault::kEmptyImage, EndPhase::kHeader},
      {Outcome::kNotSent, EndPhase::kData},
      {TransferFault::kBlockRejected, EndPhase::kBlockCheck},
      {Outcome::kConnectionLost, EndPhase::kData},
      {Outcome::kNoReply, EndPhase::kBlockCheck},
      {Outcome::kStopped, EndPhase::kData},
      {TransferFault::kFileUnreadable, EndPhase::kData},
      {TransferFault::kCopyFailed, EndPhase::kBeforeSending},
      {TransferFault::kBusy, EndPhase::kBeforeSending},
      {TransferFault::kLayoutNotWritten, EndPhase::kBeforeSending},
      {TransferFault::kNameNotSet, EndPhase::kBeforeSending},
      {Outcome::kConnectionLost, EndPhase::kHeader},
      {Outcome::kStopped, EndPhase::kHeader},
  };
  std::vector<TransferOutcome> outcomes;
  for (const auto& [cause, phase] : ends) {
    for (std::uint64_t sent : {0u, 512u}) {
      TransferOutcome outcome;
      outcome.cause = cause;
      outcome.where.phase = phase;
      outcome.where.block = 2;
      outcome.where.bytesSent = sent;
      outcome.where.imageLength = 4096;
      outcome.status = 2;
      outcome.reportId = 0x0A;
      outcome.headerWait = std::chrono::milliseconds(500);
      outcomes.push_back(outcome);
      outcome.detail = "No such file or directory";
      outcomes.push_back(outcome);
    }
  }
  for (const TransferOutcome& outcome : outcomes) {
    const TranslatableText description = DescribeOutcome(outcome);
    EXPECT_EQ(description.Translated().toStdString(), description.English());
    if (const std::optional<TranslatableText> message = OutcomeMessage(outcome.cause)) {
      EXPECT_EQ(message->Translated().toStdString(), message->English());
    }
  }
}

TEST(UntranslatedTextsTest, VersionsAutoUpdateAndPackingReadAsTheirLayersWriteThem) {
  const auto expectEnglish = [](const TranslatableText& text) {
    EXPECT_EQ(text.Translated().toStdString(), text.English());
  };
  VersionReadout readout;
  expectEnglish(FirmwareVersionsText(readout));
  readout.record = VersionRecord(
      VersionRecord::Bytes{0xFF, 2, 3, 4, 5, 6, 7, 0xFF, 0xFF, 2, 3, 4, 5, 6, 7, 0xFF});
  expectEnglish(FirmwareVersionsText(readout));
  readout.record = VersionRecord(
      VersionRecord::Bytes{1, 2, 3, 4, 5, 6, 7, 8, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18});
  expectEnglish(FirmwareVersionsText(readout));

  for (const char* message : {kBluetoothLatestMessage, kMainboardLatestMessage,
                              kMainboardBeingUpdatedMessage, kBluetoothBeingUpdatedMessage}) {
    const TranslatableText text(kAutoUpdateContext, message);
    EXPECT_EQ(text.Translated().toStdString(), message);
  }

  for (const PackResult& result : {PackResult{PackStatus::kPacked, 3, 40, -1},
                                   PackResult{PackStatus::kTooManyCodes, 1, 40, 42},
                                   PackResult{PackStatus::kTooManyKeys, 105, 400, -1},
                                   PackResult{PackStatus::kDataAreaFull, 90, 3000, -1}}) {
    expectEnglish(DescribePackResult(result));
  }
}

TEST(UntranslatedTextsTest, DamagedLayoutFilesAreDescribedAsTheLayoutLayerDescribesThem) {
  LayoutEditor editor;
  editor.Open(0);
  const LayoutConfigImage sound = editor.Image();
  std::vector<std::vector<std::uint8_t>> files;
  files.emplace_back(sound.begin(), sound.end());          // sound: no problem at all
  files.emplace_back(sound.begin(), sound.begin() + 100);  // short
  std::vector<std::uint8_t> damaged(sound.begin(), sound.end());
  damaged[0] ^= 0xFF;                        // magic number
  damaged[kRemappedKeyCountOffset] = 200;    // n above 104, headers naming nothing
  damaged[kBluetoothNameLengthOffset] = 40;  // name too long
  files.push_back(damaged);
  damaged.push_back(0);  // and one byte too many
  files.push_back(damaged);
  std::vector<std::uint8_t> zeros(kLayoutConfigImageSize, 0);
  files.push_back(zeros);
  for (int layout : {0, 12}) {
    for (const std::vector<std::uint8_t>& file : files) {
      const TranslatableText reason = ReadLayoutDocument(file, layout).reason;
      EXPECT_EQ(reason.Translated().toStdString(), reason.English()) << file.size();
    }
  }
}

}  // namespace
}  // namespace quellmark
