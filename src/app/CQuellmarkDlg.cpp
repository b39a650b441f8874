#include "app/CQuellmarkDlg.h"

#include <QEventLoop>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <algorithm>
#include <optional>

#include "app/AppLog.h"
#include "app/BrandColours.h"
#include "app/CellHeightFont.h"
#include "app/ClickLimit.h"
#include "app/FlatButtonPainter.h"
#include "app/FormatThousands.h"
#include "app/GaugePainter.h"
#include "app/Prompts.h"
#include "app/update/CExit.h"
#include "app/update/CFirmware.h"
#include "device/DeviceCommands.h"
#include "device/OperationBusy.h"
#include "layout/LayoutConfigImage.h"
#include "layout/UsbName.h"
#include "res/ApplicationIcon.h"
#include "res/DialogBuilder.h"
#include "res/MainDialogTemplate.h"
#include "res/OwnerDrawButton.h"
#include "update/FirmwareUpdate.h"
#include "update/LayoutUpload.h"

namespace quellmark {
namespace {

constexpr int kValueFontPixels = 24;
constexpr int kCaptionFontPixels = 20;

void SetTextColour(QLabel& label, const QColor& colour) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, colour);
  label.setPalette(palette);
}

// Watcher paths name the same interface as the link's path, as the system spells it.
bool SameDevicePath(const QString& reported, const std::string& linkPath) {
  return !reported.isEmpty() &&
         reported.compare(QString::fromStdString(linkPath), Qt::CaseInsensitive) == 0;
}

void ShowOutcomeMessage(Prompts& prompts, QWidget* owner, const TransferOutcome& outcome) {
  if (const std::optional<std::string_view> message = OutcomeMessage(outcome.end)) {
    prompts.ShowMessage(
        owner, QString::fromUtf8(message->data(), static_cast<qsizetype>(message->size())));
    return;
  }
  // A transfer cut off in the middle may leave the keyboard half written: the user must know.
  switch (outcome.end) {
    case TransferEnd::kSendFailed:
    case TransferEnd::kKeyboardGone:
    case TransferEnd::kNoBlockAnswer:
      prompts.ShowMessage(owner, QStringLiteral("The transfer stopped: %1")
                                     .arg(QString::fromStdString(DescribeOutcome(outcome))));
      break;
    case TransferEnd::kCopyFailed:
    case TransferEnd::kBusy:
      prompts.ShowMessage(owner, QStringLiteral("The transfer did not start: %1")
                                     .arg(QString::fromStdString(DescribeOutcome(outcome))));
      break;
    default:
      break;
  }
}

}  // namespace

CQuellmarkDlg::CQuellmarkDlg(DeviceAccess access, Prompts& prompts, ProgramFolders folders,
                             MainWindowTimings timings, QWidget* parent)
    : QDialog(parent),
      m_timings(timings),
      m_watcher(access.watcher),
      m_prompts(prompts),
      m_folders(std::move(folders)),
      m_replies([this] {
        // Runs on the thread that waited for the reply; the gauge repaints on the GUI thread.
        m_guiQueue.Post([this] { m_gauge->update(); });
      }),
      m_link(access.transport, timings.link,
             [this] { m_guiQueue.Post([this] { OnLinkClosedByItself(); }); }) {
  g_operationBusy = false;
  BuildDialog(*this, MainDialogTemplate());
  m_gauge = FindControl<OwnerDrawButton>(*this, kIdcGauge);
  m_resetButton = FindControl<OwnerDrawButton>(*this, kIdcReset);
  m_advanceButton = FindControl<OwnerDrawButton>(*this, kIdcAdvance);
  m_exitButton = FindControl<OwnerDrawButton>(*this, kIdcExit);
  m_limitSlider = FindControl<QSlider>(*this, kIdcLimitSlider);
  m_limitValue = FindControl<QLabel>(*this, kIdcLimitValue);
  m_limitCaption = FindControl<QLabel>(*this, kIdcLimitCaption);
  m_pFirmwareDlg = std::make_unique<CFirmware>(m_prompts, m_timings.update, this);
  OnInitDialog();
}

CQuellmarkDlg::~CQuellmarkDlg() {
  // No search may start again, no notification may arrive, and a running exchange ends at
  // once; then the worker finishes its current job and ends. The link's reader thread ends
  // with the link.
  m_keepConnecting = 0;
  m_closing = true;
  m_transferStop.request_stop();
  m_watcher.Stop();
  m_keepAliveTimer.stop();
  m_link.CloseDevice();
  m_worker.Stop();
  m_pFirmwareDlg->StopVersionReadout();
}

void CQuellmarkDlg::OnInitDialog() {
  m_limitCaption->setFont(FontWithCellHeight(QStringLiteral("Arial"), kCaptionFontPixels));
  m_limitValue->setFont(FontWithCellHeight(QStringLiteral("Arial"), kValueFontPixels));
  SetTextColour(*m_limitCaption, kCaptionGrey);
  SetTextColour(*m_limitValue, kBrandCyan);
  // The caption takes two lines; where the dialog font makes its place too short for them, it
  // grows into the margin below rather than cut the second line off.
  const int captionHeight = std::min(m_limitCaption->heightForWidth(m_limitCaption->width()),
                                     height() - m_limitCaption->y());
  if (captionHeight > m_limitCaption->height())
    m_limitCaption->resize(m_limitCaption->width(), captionHeight);
  // A neutral groove: the style's accent fill would read as part of the limit.
  QPalette sliderPalette = m_limitSlider->palette();
  sliderPalette.setColor(QPalette::Highlight, kInactiveGrey);
  m_limitSlider->setPalette(sliderPalette);
  setWindowIcon(ApplicationIcon());

  for (OwnerDrawButton* control : {m_gauge, m_resetButton, m_advanceButton, m_exitButton}) {
    control->SetDrawHandler(
        [this](OwnerDrawButton& button, QPainter& painter) { OnDrawItem(button, painter); });
  }
  connect(m_resetButton, &QAbstractButton::clicked, this, &CQuellmarkDlg::OnResetClicked);
  connect(m_advanceButton, &QAbstractButton::clicked, this, &CQuellmarkDlg::OnAdvanceClicked);
  connect(m_exitButton, &QAbstractButton::clicked, this, &CQuellmarkDlg::OnExitClicked);

  m_limitSlider->setRange(kLimitSliderMinimum, kLimitSliderMaximum);
  m_limitSlider->setValue(kLimitSliderMaximum);
  m_clickLimit = ClickLimitForPosition(m_limitSlider->value());
  m_limitValue->setText(FormatThousands(static_cast<std::int64_t>(m_clickLimit)));
  connect(m_limitSlider, &QSlider::valueChanged, this, &CQuellmarkDlg::OnLimitChanged);

  std::string error;
  const bool watching = m_watcher.Start(
      DeviceWatcher::Callbacks{
          .arrived =
              [this](const std::string& path) {
                m_guiQueue.Post([this, p = QString::fromStdString(path)] { OnDeviceArrived(p); });
              },
          .removed =
              [this](const std::string& path) {
                m_guiQueue.Post([this, p = QString::fromStdString(path)] { OnDeviceRemoved(p); });
              },
      },
      &error);
  if (!watching) {
    qCWarning(lcApp).noquote() << "Cannot watch for the keyboard being plugged in or out:"
                               << QString::fromStdString(error);
  }

  connect(&m_keepAliveTimer, &QTimer::timeout, this, &CQuellmarkDlg::OnTimer);
  m_keepAliveTimer.start(m_timings.keepAlive);
  StartConnectWorker();
}

void CQuellmarkDlg::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (!m_painted) {
    m_painted = true;
    qCDebug(lcApp, "Main window painted");
  }
}

void CQuellmarkDlg::OnDrawItem(OwnerDrawButton& control, QPainter& painter) {
  const bool pressed = control.isDown();
  const bool disabled = !control.isEnabled();
  switch (control.controlId()) {
    case kIdcGauge: {
      PaintGauge(painter, control.size(), m_replies.ClickCount(), m_clickLimit, m_keyboardNotice);
      // What the ring shows, for screen readers; set where it is drawn so it never lags.
      const QString description =
          !m_keyboardNotice.isEmpty()
              ? m_keyboardNotice
              : QStringLiteral("%1 of %2 clicks before locking")
                    .arg(FormatClickCount(m_replies.ClickCount()),
                         FormatThousands(static_cast<std::int64_t>(m_clickLimit)));
      if (control.accessibleDescription() != description) {
        control.setAccessibleDescription(description);
      }
      break;
    }
    case kIdcReset:
      PaintFlatButton(painter, control.rect(), FlatButtonFace(kResetRed, pressed, disabled),
                      control.text(), control.font());
      break;
    case kIdcExit:
    case kIdcAdvance:
      PaintFlatButton(painter, control.rect(), FlatButtonFace(kBrandCyan, pressed, disabled),
                      control.text(), control.font());
      break;
    default:
      break;
  }
}

void CQuellmarkDlg::OnLimitChanged(int position) {
  const float limit = ClickLimitForPosition(position);
  if (limit == m_clickLimit) return;
  m_clickLimit = limit;
  m_limitValue->setText(FormatThousands(static_cast<std::int64_t>(limit)));
  m_gauge->update();
}

void CQuellmarkDlg::StartConnectWorker(std::chrono::milliseconds delay) {
  if (m_closing) return;
  m_keepConnecting = 1;
  // One search at a time: a new one replaces the one under way.
  const std::uint64_t search = ++m_search;
  m_worker.PostAfter(delay, [this, search] { ConnectWorker(search); });
}

void CQuellmarkDlg::ConnectWorker(std::uint64_t search) {
  if (m_keepConnecting == 0 || search != m_search) return;
  // An earlier pass opened the keyboard while this one waited: the search is over.
  if (m_link.IsOpen()) return;
  m_link.FindDevice();
  if (!m_link.IsOpen()) {
    // Found but not opened (udev may not have applied its access rule yet): say why, and keep
    // searching, so that it opens as soon as it can.
    const std::string error = m_link.IsConnected() ? m_link.openError() : std::string();
    PostKeyboardNotice(error.empty() ? QString()
                                     : QStringLiteral("Keyboard found but cannot be opened: ") +
                                           QString::fromStdString(error));
    m_worker.PostAfter(m_timings.searchPeriod, [this, search] { ConnectWorker(search); });
    return;
  }
  if (m_keepConnecting == 0) return;
  PostKeyboardNotice({});
  m_guiQueue.Post([this] { SetDeviceButtonsEnabled(true); });
  Identify(m_link, m_replies);
  Identify(m_link, m_replies);
  ReadCounter(m_link, m_replies);
  qCInfo(lcApp).noquote() << "Keyboard connected at" << QString::fromStdString(m_link.devicePath())
                          << "with a click count of" << FormatClickCount(m_replies.ClickCount());
}

void CQuellmarkDlg::PostKeyboardNotice(const QString& notice) {
  // Only changes go to the GUI thread: an idle search passes ten times a second.
  if (notice == m_postedNotice) return;
  m_postedNotice = notice;
  m_guiQueue.Post([this, notice] {
    m_keyboardNotice = notice;
    m_gauge->update();
  });
}

void CQuellmarkDlg::OnDeviceArrived(const QString& path) {
  // The search may have opened the keyboard before its arrival is reported; searching again
  // would reopen it and run the connect sequence a second time. A keyboard found but not
  // opened is searched for again: its node may just have been given its access rule.
  if (SameDevicePath(path, m_link.devicePath()) && !m_link.IsOpen()) StartConnectWorker();
}

void CQuellmarkDlg::OnDeviceRemoved(const QString& path) {
  if (!SameDevicePath(path, m_link.devicePath())) return;
  m_link.CloseDevice();
  SetDeviceButtonsEnabled(false);
  StartConnectWorker();
}

void CQuellmarkDlg::OnLinkClosedByItself() {
  // Reads failed without a removal being reported (the keyboard reset itself, say); nothing
  // else would start a search. Wait one search period, so a keyboard that fails at once is not
  // reopened in a tight loop.
  SetDeviceButtonsEnabled(false);
  StartConnectWorker(m_timings.searchPeriod);
}

void CQuellmarkDlg::SetDeviceButtonsEnabled(bool enabled) {
  // An enable queued by a search can arrive after the keyboard has gone again.
  if (enabled && !m_link.IsOpen()) return;
  for (OwnerDrawButton* button : {m_resetButton, m_advanceButton, m_exitButton})
    button->setEnabled(enabled);
}

void CQuellmarkDlg::OnTimer() {
  if (g_operationBusy) return;
  m_worker.Post([this] { Identify(m_link, m_replies); });
}

void CQuellmarkDlg::OnResetClicked() {
  if (m_closing) return;  // the close command has the last word
  m_worker.Post([this] {
    ResetCounter(m_link, m_replies);
    ReadCounter(m_link, m_replies);
  });
}

void CQuellmarkDlg::RefreshClickCount() {
  if (m_closing || !m_link.IsOpen()) return;
  m_worker.Post([this] { ReadCounter(m_link, m_replies); });
}

void CQuellmarkDlg::OnAdvanceClicked() {
  if (m_closing || m_pFirmwareDlg->isVisible()) return;
  if (!m_prompts.AskYesNo(this, QStringLiteral("Advance"),
                          QStringLiteral("Do you want to upgrade the firmware,\nor change the "
                                         "layout?")))
    return;
  m_pFirmwareDlg->m_mainDialog = this;
  m_pFirmwareDlg->Open();
}

bool CQuellmarkDlg::StartFirmwareUpdate(const std::filesystem::path& file, Processor processor) {
  if (m_transferRunning || m_closing) {
    qCWarning(lcApp, "A transfer is already running; the new one is refused");
    return false;
  }
  m_transferRunning = true;
  m_pFirmwareDlg->OnTransferStarted(true);
  m_worker.Post([this, file, processor, stop = m_transferStop.get_token()] {
    FirmwareUpdateThread(file, processor, stop);
  });
  return true;
}

void CQuellmarkDlg::FirmwareUpdateThread(const std::filesystem::path& file, Processor processor,
                                         std::stop_token stop) {
  std::optional<std::chrono::steady_clock::time_point> lastShown;
  const TransferProgress progress = [this, &lastShown](std::uint64_t sent, std::uint64_t total) {
    const auto now = std::chrono::steady_clock::now();
    if (sent != total && lastShown && now - *lastShown < m_timings.update.progressInterval) return;
    lastShown = now;
    m_guiQueue.Post([this, sent, total] { m_pFirmwareDlg->ShowProgress(sent, total); });
  };
  // Holds g_operationBusy, searches, identifies twice, then transfers.
  const TransferOutcome outcome =
      RunFirmwareUpdate(m_link, m_replies, file, processor, m_folders.ForTransfers(), progress,
                        stop, m_timings.update.transfer);
  qCInfo(lcApp).noquote() << "Firmware transfer ended:"
                          << QString::fromStdString(DescribeOutcome(outcome));
  m_guiQueue.Post([this, outcome] { OnFirmwareTransferEnded(outcome); });
}

void CQuellmarkDlg::OnFirmwareTransferEnded(const TransferOutcome& outcome) {
  m_transferRunning = false;
  m_pFirmwareDlg->OnTransferEnded(outcome, true);
  if (outcome.Completed()) {
    PostCompletionAndClose();
    return;
  }
  // A message box runs its own loop; it must not hold up what the queue has still to run.
  QMetaObject::invokeMethod(
      this, [this, outcome] { ShowOutcomeMessage(m_prompts, this, outcome); },
      Qt::QueuedConnection);
}

void CQuellmarkDlg::UploadLayoutConfiguration() {
  if (m_transferRunning || m_closing) {
    qCWarning(lcApp, "A transfer is already running; the layout upload is refused");
    return;
  }
  m_transferRunning = true;
  m_pFirmwareDlg->OnTransferStarted(false);
  const DeviceName name = g_usbName;
  const LayoutConfigImage image = g_layoutConfigImage;
  // The upload runs on the worker; this loop keeps every window painting meanwhile.
  QEventLoop loop;
  std::optional<TransferOutcome> result;
  m_worker.Post([this, name, image, &loop, &result, stop = m_transferStop.get_token()] {
    // The update dialog shows no progress text for a layout, only for firmware.
    const TransferOutcome outcome = quellmark::UploadLayoutConfiguration(
        m_link, m_replies, name, image, m_folders.ForTransfers(), TransferProgress{}, stop,
        m_timings.update.transfer);
    m_guiQueue.Post([outcome, &loop, &result] {
      result = outcome;
      loop.quit();
    });
  });
  if (!result) loop.exec();
  m_transferRunning = false;
  qCInfo(lcApp).noquote() << "Layout upload ended:"
                          << QString::fromStdString(DescribeOutcome(*result));
  m_pFirmwareDlg->OnTransferEnded(*result, false);
  if (result->Completed()) {
    ShowCompletionAndClose();
    return;
  }
  if (result->end == TransferEnd::kWriteFailed) {
    m_prompts.ShowMessage(this, QStringLiteral("Cannot write %1: %2")
                                    .arg(QString::fromUtf8(kLayoutConfigFileName),
                                         QString::fromStdString(result->detail)));
    return;
  }
  ShowOutcomeMessage(m_prompts, this, *result);
}

void CQuellmarkDlg::ShowCompletionAndClose() {
  QWidget* owner = m_pFirmwareDlg->isVisible() ? static_cast<QWidget*>(m_pFirmwareDlg.get()) : this;
  CExit exitDialog(CExit::kCountdownSeconds, m_timings.update.countdownTick, owner);
  exitDialog.exec();
  // Posted, so that whoever called this has returned before the windows go.
  QMetaObject::invokeMethod(m_pFirmwareDlg.get(), &QWidget::close, Qt::QueuedConnection);
  QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void CQuellmarkDlg::PostCompletionAndClose() {
  QMetaObject::invokeMethod(this, &CQuellmarkDlg::ShowCompletionAndClose, Qt::QueuedConnection);
}

void CQuellmarkDlg::OnExitClicked() {
  BeginClose();
}

void CQuellmarkDlg::reject() {
  BeginClose();
}

void CQuellmarkDlg::BeginClose() {
  if (m_closing) return;
  m_closing = true;
  m_keepConnecting = 0;
  m_keepAliveTimer.stop();
  // A transfer still under way (a close requested from outside) ends at its next step, so the
  // close command does not wait behind a whole image.
  m_transferStop.request_stop();
  // The close command waits up to a reply's time; the window stays responsive meanwhile and
  // ends when it has been answered (or not).
  m_worker.Post([this] {
    if (SendClose(m_link, m_replies) == 1) qCInfo(lcApp, "The keyboard accepted the close command");
    m_guiQueue.Post([this] { FinishClose(); });
  });
}

void CQuellmarkDlg::FinishClose() {
  QDialog::done(QDialog::Rejected);
}

}  // namespace quellmark
