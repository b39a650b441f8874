#include "app/controller/KeyboardController.h"

#include <optional>

#include "app/AppLog.h"
#include "app/FormatThousands.h"
#include "update/FirmwareUpdate.h"
#include "update/LayoutUpload.h"

namespace quellmark {
namespace {

// Watcher paths name the same interface as the link's path, as the system spells it.
bool SameDevicePath(const QString& reported, const std::string& linkPath) {
  return !reported.isEmpty() &&
         reported.compare(QString::fromStdString(linkPath), Qt::CaseInsensitive) == 0;
}

}  // namespace

KeyboardController::KeyboardController(DeviceAccess access, ProgramFolders folders,
                                       MainWindowTimings timings, QObject* parent)
    : QObject(parent),
      m_timings(timings),
      m_watcher(access.watcher),
      m_folders(std::move(folders)),
      m_link(access.transport, timings.link,
             [this] { m_guiQueue.Post([this] { OnLinkClosedByItself(); }); }) {
  connect(&m_keepAliveTimer, &QTimer::timeout, this, &KeyboardController::KeepAlive);
}

KeyboardController::~KeyboardController() {
  // No search may start again, no notification may arrive, and a running exchange ends at
  // once; then the worker finishes its current job and ends. The link's reader thread ends
  // with the link.
  m_keepConnecting = 0;
  m_closing = true;
  m_shutdown.request_stop();
  m_readoutStop.request_stop();
  m_watcher.Stop();
  m_keepAliveTimer.stop();
  m_link.CloseDevice();
  m_worker.Stop();
}

void KeyboardController::Start() {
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
  m_keepAliveTimer.start(m_timings.keepAlive);
  StartSearch();
}

void KeyboardController::StartSearch(std::chrono::milliseconds delay) {
  if (m_closing) return;
  m_keepConnecting = 1;
  // One search at a time: a new one replaces the one under way.
  const std::uint64_t search = ++m_search;
  m_worker.PostAfter(delay, [this, search] { SearchPass(search); });
}

void KeyboardController::SearchPass(std::uint64_t search) {
  if (m_keepConnecting == 0 || search != m_search) return;
  // An earlier pass opened the keyboard while this one waited: the search is over.
  if (m_link.IsOpen()) return;
  m_link.FindDevice();
  if (!m_link.IsOpen()) {
    // Found but not opened (udev may not have applied its access rule yet): say why, and keep
    // searching, so that it opens as soon as it can.
    const std::string error = m_link.IsConnected() ? m_link.openError() : std::string();
    PostKeyboardNotice(
        error.empty()
            ? QString()
            : tr("Keyboard found but cannot be opened: %1").arg(QString::fromStdString(error)));
    m_worker.PostAfter(m_timings.searchPeriod, [this, search] { SearchPass(search); });
    return;
  }
  if (m_keepConnecting == 0) return;
  PostKeyboardNotice({});
  m_guiQueue.Post([this] { SetConnected(true); });
  KeepCount(Identify(m_link, m_shutdown.get_token()));
  KeepCount(Identify(m_link, m_shutdown.get_token()));
  KeepCount(ReadCounter(m_link));
  qCInfo(lcApp).noquote() << "Keyboard connected at" << QString::fromStdString(m_link.devicePath())
                          << "with a click count of" << FormatThousands(m_clickCount.load());
}

void KeyboardController::PostKeyboardNotice(const QString& notice) {
  // Only changes go to the GUI thread: an idle search passes ten times a second.
  if (notice == m_postedNotice) return;
  m_postedNotice = notice;
  m_guiQueue.Post([this, notice] {
    m_keyboardNotice = notice;
    emit keyboardNoticeChanged();
  });
}

void KeyboardController::OnDeviceArrived(const QString& path) {
  // The search may have opened the keyboard before its arrival is reported; searching again
  // would reopen it and run the connect sequence a second time. A keyboard found but not
  // opened is searched for again: its node may just have been given its access rule.
  if (SameDevicePath(path, m_link.devicePath()) && !m_link.IsOpen()) StartSearch();
}

void KeyboardController::OnDeviceRemoved(const QString& path) {
  if (!SameDevicePath(path, m_link.devicePath())) return;
  m_link.CloseDevice();
  SetConnected(false);
  StartSearch();
}

void KeyboardController::OnLinkClosedByItself() {
  // Reads failed without a removal being reported (the keyboard reset itself, say); nothing
  // else would start a search. Wait one search period, so a keyboard that fails at once is not
  // reopened in a tight loop.
  SetConnected(false);
  StartSearch(m_timings.searchPeriod);
}

void KeyboardController::SetConnected(bool connected) {
  // A connection queued by a search can arrive after the keyboard has gone again.
  if (connected && !m_link.IsOpen()) return;
  if (connected == m_connected) return;
  m_connected = connected;
  emit connectionChanged(connected);
}

void KeyboardController::KeepAlive() {
  if (m_transferRunning || m_closing) return;
  m_worker.Post([this, stop = m_shutdown.get_token()] { KeepCount(Identify(m_link, stop)); });
}

void KeyboardController::RefreshClickCount() {
  if (m_closing || !m_link.IsOpen()) return;
  m_worker.Post([this] { KeepCount(ReadCounter(m_link)); });
}

void KeyboardController::ResetClickCount() {
  if (m_closing) return;  // the close command has the last word
  m_worker.Post([this] {
    KeepCount(ResetCounter(m_link));
    KeepCount(ReadCounter(m_link));
  });
}

std::uint64_t KeyboardController::StartVersionReadout() {
  StopVersionReadout();
  const std::uint64_t readout = ++m_readout;
  m_readoutStop = std::stop_source();
  if (m_closing) return readout;
  // Queued behind what runs: two readouts never overlap, and the GUI never waits for one.
  m_worker.Post([this, readout, stop = m_readoutStop.get_token()] {
    const VersionReadout result = ReadFirmwareVersions(
        m_link, stop,
        [this, readout] { m_guiQueue.Post([this, readout] { emit keyboardReady(readout); }); },
        m_timings.update.readout);
    if (result.end == Outcome::kStopped || stop.stop_requested()) return;
    m_guiQueue.Post([this, readout, result] { emit versionsRead(readout, result); });
  });
  return readout;
}

void KeyboardController::StopVersionReadout() {
  m_readoutStop.request_stop();
}

bool KeyboardController::BeginTransfer(TransferKind kind) {
  if (m_transferRunning || m_closing) {
    qCWarning(lcApp,
              "A transfer is already running, or the program is closing; the new one is "
              "refused");
    return false;
  }
  m_transferRunning = true;
  emit transferStarted(kind);
  return true;
}

TransferProgress KeyboardController::ThrottledProgress() {
  // The transfer calls it on the worker; only some steps reach the window, and always the last.
  return [this, lastShown = std::optional<std::chrono::steady_clock::time_point>()](
             std::uint64_t sent, std::uint64_t total) mutable {
    const auto now = std::chrono::steady_clock::now();
    if (sent != total && lastShown && now - *lastShown < m_timings.update.progressInterval) return;
    lastShown = now;
    m_guiQueue.Post([this, sent, total] { emit transferProgress(sent, total); });
  };
}

bool KeyboardController::StartFirmwareUpdate(const std::filesystem::path& file,
                                             Processor processor) {
  if (!BeginTransfer(TransferKind::kFirmware)) return false;
  m_worker.Post([this, file, processor, stop = m_shutdown.get_token()] {
    const TransferOutcome outcome =
        RunFirmwareUpdate(m_link, file, processor, m_folders.ForTransfers(), ThrottledProgress(),
                          stop, m_timings.update.transfer);
    qCInfo(lcApp).noquote() << "Firmware transfer ended:"
                            << QString::fromStdString(DescribeOutcome(outcome));
    m_guiQueue.Post([this, outcome] { EndTransfer(TransferKind::kFirmware, outcome); });
  });
  return true;
}

bool KeyboardController::StartLayoutUpload(const DeviceName& usbName,
                                           const LayoutConfigImage& image) {
  if (!BeginTransfer(TransferKind::kLayout)) return false;
  m_worker.Post([this, usbName, image, stop = m_shutdown.get_token()] {
    // The update dialog shows no progress for a layout, only for firmware.
    const TransferOutcome outcome =
        UploadLayoutConfiguration(m_link, usbName, image, m_folders.ForTransfers(),
                                  TransferProgress{}, stop, m_timings.update.transfer);
    qCInfo(lcApp).noquote() << "Layout upload ended:"
                            << QString::fromStdString(DescribeOutcome(outcome));
    m_guiQueue.Post([this, outcome] { EndTransfer(TransferKind::kLayout, outcome); });
  });
  return true;
}

void KeyboardController::KeepCount(const ExchangeResult& result) {
  if (!result.count) return;
  m_clickCount = *result.count;
  m_guiQueue.Post([this] { emit clickCountChanged(); });
}

void KeyboardController::EndTransfer(TransferKind kind, const TransferOutcome& outcome) {
  m_transferRunning = false;
  emit transferEnded(kind, outcome);
}

void KeyboardController::Close() {
  if (m_closing) return;
  m_closing = true;
  m_keepConnecting = 0;
  m_keepAliveTimer.stop();
  // What runs ends at its next step, so the close command does not wait behind a whole image.
  m_shutdown.request_stop();
  StopVersionReadout();
  m_worker.Post([this] {
    if (SendClose(m_link)) qCInfo(lcApp, "The keyboard accepted the close command");
    m_guiQueue.Post([this] { emit closed(); });
  });
}

}  // namespace quellmark
