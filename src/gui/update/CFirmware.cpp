// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/update/CFirmware.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "gui/BrandColours.h"
#include "gui/ButtonShortcuts.h"
#include "gui/KeepFocus.h"
#include "gui/KeyboardStateText.h"
#include "gui/Prompts.h"
#include "gui/layout/CLayout.h"
#include "gui/update/TransferProgressAccessible.h"
#include "res/DialogBuilder.h"
#include "res/DialogUnits.h"
#include "res/FirmwareDialogTemplate.h"
#include "session/AppLog.h"
#include "session/ProgramFolders.h"
#include "update/AutoUpdatePlan.h"
#include "update/FirmwareVersionReadout.h"
#include "update/ProgressText.h"
#include "update/SegmentFileName.h"
#include "update/SegmentFileSearch.h"

namespace quellmark {
namespace {

// The transfer's bar and the line that says how it ended sit in the free space right of the
// Firmware group, between the text above and the Layout group below (dialog units).
const QRect kProgressBarRect(146, 67, 129, 7);
const QRect kTransferStatusRect(146, 76, 129, 23);
constexpr int kProgressSteps = 10000;  // hundredths of a percent, as the text shows them
const QColor kStoppedRed(192, 0, 0);

constexpr ButtonShortcut kUpdateDialogShortcuts[] = {
    {kIdcFile, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+F", "File")},
    {kIdcUpdate, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+U", "Update from file")},
    {kIdcAutoUpdate, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+A", "Automatic update")},
    {kIdcConfig, QT_TRANSLATE_NOOP3("ButtonShortcut", "Alt+C", "Config")},
};

}  // namespace

CFirmware::CFirmware(KeyboardController& controller, Prompts& prompts, QWidget* parent)
    : QDialog(parent), controller_(controller), prompts_(prompts) {
  BuildDialog(*this, FirmwareDialogTemplate());
  text_ = FindControl<QLabel>(*this, kIdcFirmwareText);
  fileButton_ = FindControl<QPushButton>(*this, kIdcFile);
  updateButton_ = FindControl<QPushButton>(*this, kIdcUpdate);
  autoUpdateButton_ = FindControl<QPushButton>(*this, kIdcAutoUpdate);
  configButton_ = FindControl<QPushButton>(*this, kIdcConfig);

  const DialogBaseUnits base = BaseUnitsOf(font(), this);
  progressBar_ = new QProgressBar(this);
  progressBar_->setObjectName(QStringLiteral("transferProgress"));
  progressBar_->setRange(0, kProgressSteps);
  progressBar_->setTextVisible(false);
  progressBar_->setGeometry(DialogUnitsToPixels(kProgressBarRect, base));
  progressBar_->hide();
  transferStatus_ = new QLabel(this);
  transferStatus_->setObjectName(QStringLiteral("transferStatus"));
  transferStatus_->setWordWrap(true);
  transferStatus_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  transferStatus_->setGeometry(DialogUnitsToPixels(kTransferStatusRect, base));
  transferStatus_->hide();
  // For screen readers: the two "Update" buttons say which group they start, and the bar is
  // named and read with the percentage above it and the line under it.
  updateButton_->setAccessibleName(tr("Update from file"));
  autoUpdateButton_->setAccessibleName(tr("Automatic update"));
  progressBar_->setAccessibleName(tr("Transfer progress"));
  LabelTransferProgress(*progressBar_, {text_, transferStatus_});
  // While a transfer runs, Tab reaches the bar, and the focus of a button the transfer disables
  // goes there. The text above takes the focus when every button goes with the keyboard: it
  // says what the dialog knows, and a screen reader reads it there.
  progressBar_->setFocusPolicy(Qt::TabFocus);

  GiveButtonShortcuts(*this, kUpdateDialogShortcuts);
  // The button a transfer was started with has the focus again when the transfer has ended.
  for (QPushButton* button : {updateButton_, autoUpdateButton_, configButton_})
    connect(button, &QPushButton::clicked, this, [this, button] { pressedButton_ = button; });
  connect(fileButton_, &QPushButton::clicked, this, &CFirmware::OnFileClicked);
  connect(updateButton_, &QPushButton::clicked, this, &CFirmware::OnUpdateClicked);
  connect(autoUpdateButton_, &QPushButton::clicked, this, &CFirmware::OnAutoUpdateClicked);
  connect(configButton_, &QPushButton::clicked, this, &CFirmware::OnConfigClicked);

  connect(&controller_, &KeyboardController::keyboardReady, this, &CFirmware::OnReady);
  connect(&controller_, &KeyboardController::versionsRead, this, &CFirmware::OnVersionsRead);
  connect(&controller_, &KeyboardController::transferStarted, this, &CFirmware::OnTransferStarted);
  connect(&controller_, &KeyboardController::transferProgress, this, &CFirmware::ShowProgress);
  connect(&controller_, &KeyboardController::transferEnded, this, &CFirmware::OnTransferEnded);
  // A keyboard that went is not ready; when it comes back the readout starts again.
  connect(&controller_, &KeyboardController::connectionChanged, this, [this](bool connected) {
    if (connected) return;
    ready_ = false;
    UpdateButtons();
  });
}

CFirmware::~CFirmware() {
  if (isVisible()) controller_.StopVersionReadout();
}

void CFirmware::OpenAndReadVersions() {
  OnInitDialog();
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
}

void CFirmware::OnInitDialog() {
  ready_ = false;
  enabledOnce_ = false;
  // Every opening starts with the same focus, whatever had it when the dialog last closed: the
  // first button, once it can take it (PlaceFirstFocus).
  firstFocusPlaced_ = false;
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  SetText(QString());
  if (!controller_.IsTransferRunning()) {
    progressBar_->hide();
    transferStatus_->hide();
  }
  // The readout of an earlier opening was told to stop when it closed; the controller runs the
  // new one after it, so the GUI never waits and two readouts never overlap.
  opening_ = controller_.StartVersionReadout();
  UpdateButtons();
  PlaceFirstFocus();
}

void CFirmware::PlaceFirstFocus() {
  if (firstFocusPlaced_ || !fileButton_->isEnabled()) return;
  firstFocusPlaced_ = true;
  QWidget* focused = focusWidget();
  if (focused == nullptr || focused == text_) fileButton_->setFocus(Qt::OtherFocusReason);
}

void CFirmware::done(int result) {
  controller_.StopVersionReadout();
  ready_ = false;
  if (layoutDialog_) layoutDialog_->close();
  QDialog::done(result);
}

bool CFirmware::IsCurrent(std::uint64_t opening) const {
  return opening == opening_ && isVisible();
}

void CFirmware::OnReady(std::uint64_t opening) {
  if (!IsCurrent(opening)) return;
  ready_ = true;
  enabledOnce_ = true;
  UpdateButtons();
  PlaceFirstFocus();
}

void CFirmware::OnVersionsRead(std::uint64_t opening, const VersionReadout& readout) {
  if (!IsCurrent(opening)) return;
  // Versions that could not be read, or that the keyboard does not know, leave no texts: Auto
  // Update must not compare files with the versions of an earlier opening.
  versions_ = readout.VersionsUnknown() ? KeyboardVersionTexts{}
                                        : KeyboardVersionTexts::From(*readout.record);
  // A transfer's progress has the text while it runs.
  if (controller_.IsTransferRunning()) return;
  SetText(FirmwareVersionsText(readout).Translated());
}

void CFirmware::UpdateButtons() {
  const bool running = controller_.IsTransferRunning();
  QList<QWidget*> going;
  // One transfer at a time: nothing else may start while one runs. Without the keyboard only
  // the two Update buttons go: File and Config, once enabled, stay so.
  for (QPushButton* button : {fileButton_, updateButton_, autoUpdateButton_, configButton_}) {
    const bool updates = button == updateButton_ || button == autoUpdateButton_;
    const bool enabled = (updates ? ready_ : enabledOnce_) && (button == fileButton_ || !running);
    if (enabled) {
      button->setEnabled(true);
    } else {
      going.append(button);
    }
  }
  DisableKeepingFocus(going, progressBar_->isVisibleTo(this) ? static_cast<QWidget*>(progressBar_)
                                                             : static_cast<QWidget*>(text_));
  text_->setAccessibleDescription(controller_.IsConnected() ? QString() : KeyboardStateText(false));
}

void CFirmware::SetText(const QString& text) {
  text_->setText(text);
}

void CFirmware::OnFileClicked() {
  prompts_.ChooseFileToOpen(this, [dialog = QPointer<CFirmware>(this)](const QString& path) {
    if (!dialog || path.isEmpty()) return;
    dialog->m_filePath = path;
    dialog->SetText(tr("File:\n<%1>").arg(path));
  });
}

void CFirmware::OnUpdateClicked() {
  const QString path = filePath();
  if (path.isEmpty()) {
    prompts_.ShowMessage(this, tr("File not exist!"));
    return;
  }
  const std::optional<Processor> processor = ProcessorOfSegmentFile(FileSystemPath(path));
  if (!processor) {
    qCInfo(lcApp).noquote() << "Not a firmware segment file, nothing sent:" << path;
    return;
  }
  controller_.StartFirmwareUpdate(FileSystemPath(path), *processor);
}

void CFirmware::OnAutoUpdateClicked() {
  if (controller_.IsTransferRunning()) {
    qCInfo(lcApp, "A transfer is running; this press of Auto Update starts nothing");
    return;
  }
  if (autoUpdateRunning_) {
    qCInfo(lcApp,
           "Auto Update waits for its message to be confirmed and then goes on; this press starts "
           "nothing");
    return;
  }
  // Each press decides afresh: after a transfer that failed, the next press may start again.
  bool started = false;
  const KeyboardVersionTexts keyboard = versions_;
  auto steps = std::make_shared<std::deque<AutoUpdateStep>>();
  for (const QString& folder : controller_.folders().SearchFolders()) {
    const std::vector<std::string> names = FindSegmentFiles(FileSystemPath(folder));
    for (AutoUpdateDecision& decision : PlanAutoUpdate(names, keyboard, started))
      steps->push_back({folder, std::move(decision)});
  }
  RunAutoUpdateSteps(steps);
}

void CFirmware::RunAutoUpdateSteps(const std::shared_ptr<std::deque<AutoUpdateStep>>& steps) {
  autoUpdateRunning_ = false;
  while (!steps->empty()) {
    const AutoUpdateStep step = std::move(steps->front());
    steps->pop_front();
    if (step.decision.kind == AutoUpdateDecision::Kind::kMessage) {
      // One message at a time: the next step waits until this one is confirmed.
      autoUpdateRunning_ = true;
      prompts_.ShowMessageThen(this, step.decision.message.Translated(),
                               [dialog = QPointer<CFirmware>(this), steps] {
                                 if (dialog) dialog->RunAutoUpdateSteps(steps);
                               });
      return;
    }
    const QString path = QDir(step.folder).filePath(QString::fromStdString(step.decision.fileName));
    m_filePath = path;
    // The processor the file was compared for, not the one Update would guess from a name
    // that may contain both "segment1" and "segment2".
    controller_.StartFirmwareUpdate(FileSystemPath(path), step.decision.processor);
  }
}

void CFirmware::OnConfigClicked() {
  if (layoutDialog_ || controller_.IsClosing()) return;
  auto* layout = new CLayout({prompts_, controller_.folders().writable,
                              [this](const DeviceName& usbName, const LayoutConfigImage& image) {
                                return controller_.StartLayoutUpload(usbName, image);
                              }},
                             this);
  layout->setAttribute(Qt::WA_DeleteOnClose);
  layout->setWindowModality(Qt::ApplicationModal);
  layoutDialog_ = layout;
  layout->open();
}

void CFirmware::OnTransferStarted(TransferKind kind) {
  if (kind == TransferKind::kFirmware) {
    progressBar_->setValue(0);
    progressBar_->show();
    transferStatus_->clear();
    transferStatus_->show();
  }
  UpdateButtons();
}

void CFirmware::ShowProgress(std::uint64_t sent, std::uint64_t total) {
  if (total == 0) return;
  SetText(QString::fromStdString(ProgressText(sent, total)));
  progressBar_->setValue(static_cast<int>(sent * kProgressSteps / total));
}

void CFirmware::OnTransferEnded(TransferKind kind, const TransferOutcome& outcome) {
  const bool showsProgress = kind == TransferKind::kFirmware;
  // The layout dialog ends only now that its upload has ended; after a completed one, once the
  // completion dialog on top of it has ended (the main window ends it then).
  if (kind == TransferKind::kLayout && layoutDialog_) {
    if (outcome.Completed()) {
      layoutDialog_->OnUploadCompleted();
    } else {
      layoutDialog_->OnUploadEnded();
    }
  }
  UpdateButtons();
  // Back to the button the transfer was started with, from the place the focus was kept
  // meanwhile, before any message about the end opens over it.
  QWidget* focused = focusWidget();
  if (pressedButton_ && pressedButton_->isEnabled() &&
      (focused == nullptr || focused == progressBar_ || focused == text_))
    pressedButton_->setFocus(Qt::OtherFocusReason);
  const QString description = DescribeOutcome(outcome).Translated();
  QPalette palette = transferStatus_->palette();
  palette.setColor(QPalette::WindowText,
                   outcome.Completed() ? palette.color(QPalette::Text)
                                       : ReadableRed(kStoppedRed, palette.color(QPalette::Window)));
  transferStatus_->setPalette(palette);
  if (outcome.Completed()) {
    if (showsProgress) {
      SetText(QStringLiteral("100%"));
      progressBar_->setValue(kProgressSteps);
      transferStatus_->setText(tr("Done"));
    }
    return;
  }
  // The text and the bar stay where the transfer stopped (a throttled step may not have been
  // shown yet), and the line under the bar says why.
  if (showsProgress && outcome.where.bytesSent > 0)
    ShowProgress(outcome.where.bytesSent, outcome.where.imageLength);
  transferStatus_->setText(tr("Stopped: %1").arg(description));
  transferStatus_->show();
  if (showsProgress) progressBar_->show();
}

}  // namespace quellmark
