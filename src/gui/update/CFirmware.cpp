// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/update/CFirmware.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "gui/BrandColours.h"
#include "gui/Prompts.h"
#include "gui/layout/CLayout.h"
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

}  // namespace

CFirmware::CFirmware(KeyboardController& controller, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_controller(controller), m_prompts(prompts) {
  BuildDialog(*this, FirmwareDialogTemplate());
  m_text = FindControl<QLabel>(*this, kIdcFirmwareText);
  m_fileButton = FindControl<QPushButton>(*this, kIdcFile);
  m_updateButton = FindControl<QPushButton>(*this, kIdcUpdate);
  m_autoUpdateButton = FindControl<QPushButton>(*this, kIdcAutoUpdate);
  m_configButton = FindControl<QPushButton>(*this, kIdcConfig);

  const DialogBaseUnits base = BaseUnitsOf(font(), this);
  m_progressBar = new QProgressBar(this);
  m_progressBar->setObjectName(QStringLiteral("transferProgress"));
  m_progressBar->setRange(0, kProgressSteps);
  m_progressBar->setTextVisible(false);
  m_progressBar->setGeometry(DialogUnitsToPixels(kProgressBarRect, base));
  m_progressBar->hide();
  m_transferStatus = new QLabel(this);
  m_transferStatus->setObjectName(QStringLiteral("transferStatus"));
  m_transferStatus->setWordWrap(true);
  m_transferStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_transferStatus->setGeometry(DialogUnitsToPixels(kTransferStatusRect, base));
  m_transferStatus->hide();

  connect(m_fileButton, &QPushButton::clicked, this, &CFirmware::OnFileClicked);
  connect(m_updateButton, &QPushButton::clicked, this, &CFirmware::OnUpdateClicked);
  connect(m_autoUpdateButton, &QPushButton::clicked, this, &CFirmware::OnAutoUpdateClicked);
  connect(m_configButton, &QPushButton::clicked, this, &CFirmware::OnConfigClicked);

  connect(&m_controller, &KeyboardController::keyboardReady, this, &CFirmware::OnReady);
  connect(&m_controller, &KeyboardController::versionsRead, this, &CFirmware::OnVersionsRead);
  connect(&m_controller, &KeyboardController::transferStarted, this, &CFirmware::OnTransferStarted);
  connect(&m_controller, &KeyboardController::transferProgress, this, &CFirmware::ShowProgress);
  connect(&m_controller, &KeyboardController::transferEnded, this, &CFirmware::OnTransferEnded);
  // A keyboard that went is not ready; when it comes back the readout starts again.
  connect(&m_controller, &KeyboardController::connectionChanged, this, [this](bool connected) {
    if (connected) return;
    m_ready = false;
    UpdateButtons();
  });
}

CFirmware::~CFirmware() {
  if (isVisible()) m_controller.StopVersionReadout();
}

void CFirmware::OpenAndReadVersions() {
  OnInitDialog();
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
}

void CFirmware::OnInitDialog() {
  m_ready = false;
  SetText(QString());
  if (!m_controller.IsTransferRunning()) {
    m_progressBar->hide();
    m_transferStatus->hide();
  }
  // The readout of an earlier opening was told to stop when it closed; the controller runs the
  // new one after it, so the GUI never waits and two readouts never overlap.
  m_opening = m_controller.StartVersionReadout();
  UpdateButtons();
}

void CFirmware::done(int result) {
  m_controller.StopVersionReadout();
  m_ready = false;
  if (m_layoutDialog) m_layoutDialog->close();
  QDialog::done(result);
}

bool CFirmware::IsCurrent(std::uint64_t opening) const {
  return opening == m_opening && isVisible();
}

void CFirmware::OnReady(std::uint64_t opening) {
  if (!IsCurrent(opening)) return;
  m_ready = true;
  UpdateButtons();
}

void CFirmware::OnVersionsRead(std::uint64_t opening, const VersionReadout& readout) {
  if (!IsCurrent(opening)) return;
  // Versions that could not be read, or that the keyboard does not know, leave no texts: Auto
  // Update must not compare files with the versions of an earlier opening.
  m_versions = readout.VersionsUnknown() ? KeyboardVersionTexts{}
                                         : KeyboardVersionTexts::From(*readout.record);
  // A transfer's progress has the text while it runs.
  if (m_controller.IsTransferRunning()) return;
  SetText(FirmwareVersionsText(readout).Translated());
}

void CFirmware::UpdateButtons() {
  m_fileButton->setEnabled(m_ready);
  // One transfer at a time: nothing else may start while one runs.
  for (QPushButton* button : {m_updateButton, m_autoUpdateButton, m_configButton})
    button->setEnabled(m_ready && !m_controller.IsTransferRunning());
}

void CFirmware::SetText(const QString& text) {
  m_text->setText(text);
}

void CFirmware::OnFileClicked() {
  m_prompts.ChooseFileToOpen(this, [dialog = QPointer<CFirmware>(this)](const QString& path) {
    if (!dialog || path.isEmpty()) return;
    dialog->m_filePath = path;
    dialog->SetText(tr("File:\n<%1>").arg(path));
  });
}

void CFirmware::OnUpdateClicked() {
  const QString path = filePath();
  if (path.isEmpty()) {
    m_prompts.ShowMessage(this, tr("File not exist!"));
    return;
  }
  const std::optional<Processor> processor = ProcessorOfSegmentFile(FileSystemPath(path));
  if (!processor) {
    qCInfo(lcApp).noquote() << "Not a firmware segment file, nothing sent:" << path;
    return;
  }
  m_controller.StartFirmwareUpdate(FileSystemPath(path), *processor);
}

void CFirmware::OnAutoUpdateClicked() {
  if (m_controller.IsTransferRunning() || m_autoUpdateRunning) {
    qCInfo(lcApp, "A transfer is running; Auto Update waits for it to end");
    return;
  }
  // Each press decides afresh: after a transfer that failed, the next press may start again.
  bool started = false;
  const KeyboardVersionTexts keyboard = m_versions;
  auto steps = std::make_shared<std::deque<AutoUpdateStep>>();
  for (const QString& folder : m_controller.folders().SearchFolders()) {
    const std::vector<std::string> names = FindSegmentFiles(FileSystemPath(folder));
    for (AutoUpdateDecision& decision : PlanAutoUpdate(names, keyboard, started))
      steps->push_back({folder, std::move(decision)});
  }
  RunAutoUpdateSteps(steps);
}

void CFirmware::RunAutoUpdateSteps(const std::shared_ptr<std::deque<AutoUpdateStep>>& steps) {
  m_autoUpdateRunning = false;
  while (!steps->empty()) {
    const AutoUpdateStep step = std::move(steps->front());
    steps->pop_front();
    if (step.decision.kind == AutoUpdateDecision::Kind::kMessage) {
      // One message at a time: the next step waits until this one is confirmed.
      m_autoUpdateRunning = true;
      m_prompts.ShowMessageThen(this, step.decision.message.Translated(),
                                [dialog = QPointer<CFirmware>(this), steps] {
                                  if (dialog) dialog->RunAutoUpdateSteps(steps);
                                });
      return;
    }
    const QString path = QDir(step.folder).filePath(QString::fromStdString(step.decision.fileName));
    m_filePath = path;
    // The processor the file was compared for, not the one Update would guess from a name
    // that may contain both "segment1" and "segment2".
    m_controller.StartFirmwareUpdate(FileSystemPath(path), step.decision.processor);
  }
}

void CFirmware::OnConfigClicked() {
  if (m_layoutDialog || m_controller.IsClosing()) return;
  auto* layout = new CLayout({m_prompts, m_controller.folders().writable,
                              [this](const DeviceName& usbName, const LayoutConfigImage& image) {
                                return m_controller.StartLayoutUpload(usbName, image);
                              }},
                             this);
  layout->setAttribute(Qt::WA_DeleteOnClose);
  layout->setWindowModality(Qt::ApplicationModal);
  m_layoutDialog = layout;
  layout->open();
}

void CFirmware::OnTransferStarted(TransferKind kind) {
  UpdateButtons();
  if (kind != TransferKind::kFirmware) return;
  m_progressBar->setValue(0);
  m_progressBar->show();
  m_transferStatus->clear();
  m_transferStatus->show();
}

void CFirmware::ShowProgress(std::uint64_t sent, std::uint64_t total) {
  if (total == 0) return;
  SetText(QString::fromStdString(ProgressText(sent, total)));
  m_progressBar->setValue(static_cast<int>(sent * kProgressSteps / total));
}

void CFirmware::OnTransferEnded(TransferKind kind, const TransferOutcome& outcome) {
  const bool showsProgress = kind == TransferKind::kFirmware;
  // The layout dialog ends only now that its upload has ended; after a completed one, once the
  // completion dialog on top of it has ended (the main window ends it then).
  if (kind == TransferKind::kLayout && m_layoutDialog) {
    if (outcome.Completed()) {
      m_layoutDialog->OnUploadCompleted();
    } else {
      m_layoutDialog->OnUploadEnded();
    }
  }
  UpdateButtons();
  const QString description = DescribeOutcome(outcome).Translated();
  QPalette palette = m_transferStatus->palette();
  palette.setColor(QPalette::WindowText,
                   outcome.Completed() ? palette.color(QPalette::Text)
                                       : ReadableRed(kStoppedRed, palette.color(QPalette::Window)));
  m_transferStatus->setPalette(palette);
  if (outcome.Completed()) {
    if (showsProgress) {
      SetText(QStringLiteral("100%"));
      m_progressBar->setValue(kProgressSteps);
      m_transferStatus->setText(tr("Done"));
    }
    return;
  }
  // The text and the bar stay where the transfer stopped (a throttled step may not have been
  // shown yet), and the line under the bar says why.
  if (showsProgress && outcome.bytesSent > 0) ShowProgress(outcome.bytesSent, outcome.imageLength);
  m_transferStatus->setText(tr("Stopped: %1").arg(description));
  m_transferStatus->show();
  if (showsProgress) m_progressBar->show();
}

}  // namespace quellmark
