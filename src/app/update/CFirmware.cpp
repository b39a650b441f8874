#include "app/update/CFirmware.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <filesystem>

#include "app/AppLog.h"
#include "app/CQuellmarkDlg.h"
#include "app/ProgramFolders.h"
#include "app/Prompts.h"
#include "app/layout/CLayout.h"
#include "app/update/AutoUpdateStarted.h"
#include "res/DialogBuilder.h"
#include "res/DialogUnits.h"
#include "res/FirmwareDialogTemplate.h"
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

CFirmware::CFirmware(Prompts& prompts, UpdateWindowTimings timings, QWidget* parent)
    : QDialog(parent), m_prompts(prompts), m_timings(timings) {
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
}

CFirmware::~CFirmware() {
  StopVersionReadout();
}

void CFirmware::Open() {  // NOLINT(bugprone-virtual-near-miss): see the declaration
  OnInitDialog();
  setWindowModality(Qt::ApplicationModal);
  show();
  raise();
  activateWindow();
}

void CFirmware::OnInitDialog() {
  const std::uint64_t opening = ++m_opening;
  m_ready = false;
  SetText(QString());
  UpdateButtons();
  if (!m_transferRunning) {
    m_progressBar->hide();
    m_transferStatus->hide();
  }
  DeviceLink& link = m_mainDialog->deviceLink();
  ReplySink& sink = m_mainDialog->replies();
  // The readout of an earlier opening was told to stop when it closed; the new one waits for
  // it to end before it starts, so the GUI never waits and two readouts never overlap.
  std::jthread previous = std::move(m_versionThread);
  m_versionThread = std::jthread(
      [this, opening, &link, &sink, previous = std::move(previous)](std::stop_token stop) mutable {
        if (previous.joinable()) previous.join();
        VersionReadThread(stop, opening, link, sink);
      });
}

void CFirmware::StopVersionReadout() {
  m_versionThread.request_stop();
  if (m_versionThread.joinable()) m_versionThread.join();
}

void CFirmware::done(int result) {
  m_versionThread.request_stop();
  m_ready = false;
  QDialog::done(result);
}

void CFirmware::VersionReadThread(std::stop_token stop, std::uint64_t opening, DeviceLink& link,
                                  ReplySink& sink) {
  const VersionReadout readout = ReadFirmwareVersions(
      link, sink, stop, [this, opening] { m_guiQueue.Post([this, opening] { OnReady(opening); }); },
      m_timings.readout);
  if (readout.end == VersionReadout::End::kStopped || stop.stop_requested()) return;
  // Versions that could not be read, or that the keyboard does not know, leave no texts: Auto
  // Update must not compare files with the versions of an earlier opening.
  const KeyboardVersionTexts texts = readout.VersionsUnknown()
                                         ? KeyboardVersionTexts{}
                                         : KeyboardVersionTexts::From(*readout.record);
  {
    std::lock_guard lock(m_textsMutex);
    m_bluetoothNumber = texts.bluetoothNumber;
    m_bluetoothModel = texts.bluetoothModel;
    m_mainboardNumber = texts.mainboardNumber;
    m_mainboardModel = texts.mainboardModel;
  }
  const QString text = QString::fromStdString(FirmwareVersionsText(readout));
  m_guiQueue.Post([this, opening, text] { OnVersionsRead(opening, text); });
}

bool CFirmware::IsCurrent(std::uint64_t opening) const {
  return opening == m_opening && isVisible();
}

void CFirmware::OnReady(std::uint64_t opening) {
  if (!IsCurrent(opening)) return;
  m_ready = true;
  UpdateButtons();
}

void CFirmware::OnVersionsRead(std::uint64_t opening, const QString& text) {
  // A transfer's progress has the text while it runs.
  if (!IsCurrent(opening) || m_transferRunning) return;
  SetText(text);
}

void CFirmware::UpdateButtons() {
  m_fileButton->setEnabled(m_ready);
  // One transfer at a time: nothing else may start while one runs.
  for (QPushButton* button : {m_updateButton, m_autoUpdateButton, m_configButton})
    button->setEnabled(m_ready && !m_transferRunning);
}

void CFirmware::SetText(const QString& text) {
  m_text->setText(text);
}

QString CFirmware::filePath() const {
  std::lock_guard lock(m_textsMutex);
  return m_filePath;
}

KeyboardVersionTexts CFirmware::versionTexts() const {
  std::lock_guard lock(m_textsMutex);
  return KeyboardVersionTexts{m_bluetoothNumber, m_bluetoothModel, m_mainboardNumber,
                              m_mainboardModel};
}

void CFirmware::OnFileClicked() {
  const QString path = m_prompts.ChooseFileToOpen(this);
  if (path.isEmpty()) return;
  {
    std::lock_guard lock(m_textsMutex);
    m_filePath = path;
  }
  SetText(QStringLiteral("File:\n<%1>").arg(path));
}

void CFirmware::OnUpdateClicked() {
  const QString path = filePath();
  if (path.isEmpty()) {
    m_prompts.ShowMessage(this, QStringLiteral("File not exist!"));
    return;
  }
  const std::optional<Processor> processor = ProcessorOfSegmentFile(FileSystemPath(path));
  if (!processor) {
    qCInfo(lcApp).noquote() << "Not a firmware segment file, nothing sent:" << path;
    return;
  }
  m_mainDialog->StartFirmwareUpdate(FileSystemPath(path), *processor);
}

void CFirmware::OnAutoUpdateClicked() {
  if (m_mainDialog->IsTransferRunning()) {
    qCInfo(lcApp, "A transfer is running; Auto Update waits for it to end");
    return;
  }
  // Each press decides afresh: after a transfer that failed, the next press may start again.
  g_autoUpdateStarted = false;
  const KeyboardVersionTexts keyboard = versionTexts();
  for (const QString& folder : m_mainDialog->folders().SearchFolders()) {
    const std::vector<std::string> names = FindSegmentFiles(FileSystemPath(folder));
    for (const AutoUpdateDecision& decision :
         PlanAutoUpdate(names, keyboard, g_autoUpdateStarted)) {
      if (decision.kind == AutoUpdateDecision::Kind::kMessage) {
        m_prompts.ShowMessage(this, QString::fromStdString(decision.message));
        continue;
      }
      const QString path = QDir(folder).filePath(QString::fromStdString(decision.fileName));
      {
        std::lock_guard lock(m_textsMutex);
        m_filePath = path;
      }
      // The processor the file was compared for, not the one Update would guess from a name
      // that may contain both "segment1" and "segment2".
      m_mainDialog->StartFirmwareUpdate(FileSystemPath(path), decision.processor);
    }
  }
}

void CFirmware::OnConfigClicked() {
  if (m_mainDialog == nullptr) return;
  CQuellmarkDlg& mainDialog = *m_mainDialog;
  CLayout layout({m_prompts, mainDialog.folders().writable,
                  [&mainDialog] { mainDialog.UploadLayoutConfiguration(); }},
                 this);
  layout.exec();
}

void CFirmware::OnTransferStarted(bool showsProgress) {
  m_transferRunning = true;
  UpdateButtons();
  if (!showsProgress) return;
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

void CFirmware::OnTransferEnded(const TransferOutcome& outcome, bool showsProgress) {
  m_transferRunning = false;
  UpdateButtons();
  const QString description = QString::fromStdString(DescribeOutcome(outcome));
  QPalette palette = m_transferStatus->palette();
  palette.setColor(QPalette::WindowText,
                   outcome.Completed() ? palette.color(QPalette::Text) : kStoppedRed);
  m_transferStatus->setPalette(palette);
  if (outcome.Completed()) {
    if (showsProgress) {
      SetText(QStringLiteral("100%"));
      m_progressBar->setValue(kProgressSteps);
      m_transferStatus->setText(QStringLiteral("Done"));
    }
    return;
  }
  // The text and the bar stay where the transfer stopped (a throttled step may not have been
  // shown yet), and the line under the bar says why.
  if (showsProgress && outcome.bytesSent > 0) ShowProgress(outcome.bytesSent, outcome.imageLength);
  m_transferStatus->setText(QStringLiteral("Stopped: %1").arg(description));
  m_transferStatus->show();
  if (showsProgress) m_progressBar->show();
}

}  // namespace quellmark
