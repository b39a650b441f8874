// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/KeyboardController.h"

#include <optional>

#include "device/ReplyLayouts.h"
#include "session/AppLog.h"
#include "session/FormatThousands.h"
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
      m_link(
          access.transport, timings.link,
          [this] { m_guiQueue.Post([this] { OnLinkClosedByItself(); }); },
          [this](const DeviceReport& report) { OnReport(report); }) {
  connect(&m_keepAliveTimer, &QTimer::timeout, this, &KeyboardController::KeepAlive);
  m_pollTimer.setSingleShot(true);
  connect(&m_pollTimer, &QTimer::timeout, this, [this] { Feed(SessionEvent::kPollDue); });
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
  m_pollTimer.stop();
  m_link.CloseDevice();
  m_worker.Stop();
}

void KeyboardController::Start() {
  const Status watching = m_watcher.Start(DeviceWatcher::Callbacks{
      .arrived =
          [this](const std::string& path) {
            m_guiQueue.Post([this, p = QString::fromStdString(path)] { OnDeviceArrived(p); });
          },
      .removed =
          [this](const std::string& path) {
            m_guiQueue.Post([this, p = QString::fromStdString(path)] { OnDeviceRemoved(p); });
          },
  });
  if (!watching) {
    qCWarning(lcApp).noquote() << "Cannot watch for the keyboard being plugged in or out:"
                               << QString::fromStdString(watching.error());
  }
  m_keepAliveTimer.start(m_timings.keepAlive);
  StartSearch();
}

unsigned KeyboardController::Feed(SessionEvent event) {
  const SessionStep step = Advance(m_session, event);
  if (step.next.state != m_session.state) {
    qCDebug(lcApp).noquote() << "Session:" << SessionEventName(event).data() << "->"
                             << SessionStateName(step.next.state).data();
  }
  m_session = step.next;
  Do(step.actions);
  return step.actions;
}

void KeyboardController::Do(unsigned actions) {
  using namespace session_action;
  if ((actions & kPauseSearch) != 0) ++m_search;
  if ((actions & kStopPoll) != 0) {
    // A query still waiting for its answer ends at once, so nothing queues behind it.
    m_pollTimer.stop();
    m_readoutStop.request_stop();
    m_readoutStop = std::stop_source();
  }
  if ((actions & kDropKeyboardJobs) != 0) {
    // Whatever was queued for the keyboard that went is taken back; a job already taken from
    // the queue sees that its connection is over and does nothing.
    m_worker.Drop(m_connection.fetch_add(1));
  }
  if ((actions & kSayNotFound) != 0) qCWarning(lcApp, "Can't find device!");
  if ((actions & kSearch) != 0) StartSearch();
  if ((actions & kTellReady) != 0) emit keyboardReady(m_readout);
  if ((actions & kTellVersions) != 0) emit versionsRead(m_readout, m_readoutResult);
  if ((actions & kQueryReadiness) != 0) QueryReadiness();
  if ((actions & kSchedulePoll) != 0) m_pollTimer.start(m_timings.update.readout.pollInterval);
  if ((actions & kRequestVersions) != 0) RequestVersions();
  if ((actions & kIdentify) != 0) {
    PostKeyboardJob([this, stop = m_shutdown.get_token()] { (void)Identify(m_link, stop); });
  }
  if ((actions & kStopTransfer) != 0) m_shutdown.request_stop();
  if ((actions & kCloseQuietly) != 0) {
    m_transferCut = true;
    m_worker.Post([this] {
      // Sent after a cut image, the close command would be taken for image data and never
      // answered: the link closes without it.
      qCInfo(lcApp, "The transfer was cut short; the keyboard is closed without a command");
      m_link.CloseDevice();
      m_guiQueue.Post([this] { emit closed(); });
    });
  }
  if ((actions & kSendClose) != 0) {
    m_worker.Post([this] {
      if (SendClose(m_link)) qCInfo(lcApp, "The keyboard accepted the close command");
      m_guiQueue.Post([this] { emit closed(); });
    });
  }
}

void KeyboardController::StartSearch() {
  if (m_closing) return;
  m_keepConnecting = 1;
  // One search at a time: a new one replaces the one under way.
  const std::uint64_t search = ++m_search;
  const auto delay = std::exchange(m_searchAfterPause, false) ? m_timings.searchPeriod
                                                              : std::chrono::milliseconds::zero();
  m_worker.PostAfter(delay, [this, search] { SearchPass(search); });
}

void KeyboardController::SearchPass(std::uint64_t search) {
  if (m_keepConnecting == 0 || search != m_search) return;
  // A firmware update may have opened the keyboard itself; it is announced all the same.
  if (!m_link.IsOpen()) m_link.FindDevice();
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
  const std::uint64_t connection = ++m_connection;
  // The connect sequence, one exchange per job, so that a removal in between drops the rest.
  // Queued before the GUI hears of the keyboard, so that what it asks next comes after.
  PostKeyboardJob([this, stop = m_shutdown.get_token()] { (void)Identify(m_link, stop); });
  PostKeyboardJob([this, stop = m_shutdown.get_token()] { (void)Identify(m_link, stop); });
  PostKeyboardJob([this] {
    (void)ReadCounter(m_link);
    qCInfo(lcApp).noquote() << "Keyboard connected at"
                            << QString::fromStdString(m_link.devicePath())
                            << "with a click count of" << GroupThousands(m_clickCount.load(), u",");
  });
  m_guiQueue.Post([this, connection] { OnKeyboardOpened(connection); });
}

void KeyboardController::OnKeyboardOpened(std::uint64_t connection) {
  // Gone again before the GUI heard of it.
  if (connection != m_connection || !m_link.IsOpen()) return;
  SetConnected(true);
  Feed(SessionEvent::kKeyboardOpened);
}

void KeyboardController::PostKeyboardJob(std::function<void()> job) {
  const std::uint64_t connection = m_connection.load();
  m_worker.Post(
      [this, connection, job = std::move(job)] {
        if (connection != m_connection.load() || !m_link.IsOpen()) return;
        job();
      },
      connection);
}

void KeyboardController::QueryReadiness() {
  const std::uint64_t readout = m_readout;
  const std::uint64_t connection = m_connection.load();
  PostKeyboardJob([this, readout, connection, stop = m_readoutStop.get_token()] {
    VersionReadout found;
    const bool ready = quellmark::QueryReadiness(m_link, stop, found);
    if (stop.stop_requested()) return;
    m_guiQueue.Post([this, readout, connection, ready, found] {
      // An answer for an earlier opening, or for a keyboard that has gone, is not this one's.
      if (readout != m_readout || connection != m_connection ||
          m_session.state != SessionState::kReadingVersions)
        return;
      m_readoutResult.foreignReadinessReportId = found.foreignReadinessReportId;
      Feed(ready ? SessionEvent::kReady : SessionEvent::kNotReady);
    });
  });
}

void KeyboardController::RequestVersions() {
  const std::uint64_t readout = m_readout;
  const std::uint64_t connection = m_connection.load();
  PostKeyboardJob([this, readout, connection, found = m_readoutResult,
                   stop = m_readoutStop.get_token()]() mutable {
    ReadVersionReplies(m_link, stop, found);
    if (stop.stop_requested()) return;
    m_guiQueue.Post([this, readout, connection, found] {
      if (readout != m_readout || connection != m_connection ||
          m_session.state != SessionState::kReadingVersions)
        return;
      m_readoutResult = found;
      Feed(SessionEvent::kVersionsAnswered);
    });
  });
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
  if (SameDevicePath(path, m_link.devicePath()) && !m_link.IsOpen())
    Feed(SessionEvent::kKeyboardArrived);
}

void KeyboardController::OnDeviceRemoved(const QString& path) {
  if (!SameDevicePath(path, m_link.devicePath())) return;
  m_link.CloseDevice();
  SetConnected(false);
  Feed(SessionEvent::kKeyboardGone);
}

void KeyboardController::OnLinkClosedByItself() {
  // Reads failed without a removal being reported (the keyboard reset itself, say); nothing
  // else would start a search. Wait one search period, so a keyboard that fails at once is not
  // reopened in a tight loop.
  if (m_link.IsOpen()) return;  // reopened meanwhile
  SetConnected(false);
  m_searchAfterPause = true;
  Feed(SessionEvent::kKeyboardGone);
  m_searchAfterPause = false;
}

void KeyboardController::SetConnected(bool connected) {
  // A connection queued by a search can arrive after the keyboard has gone again.
  if (connected && !m_link.IsOpen()) return;
  if (connected == m_connected) return;
  m_connected = connected;
  emit connectionChanged(connected);
}

void KeyboardController::KeepAlive() {
  Feed(SessionEvent::kKeepAliveDue);
}

void KeyboardController::RefreshClickCount() {
  if (m_closing || m_session.state == SessionState::kTransferring) return;
  PostKeyboardJob([this] { (void)ReadCounter(m_link); });
}

void KeyboardController::ResetClickCount() {
  // The close command has the last word, and a transfer holds the link.
  if (m_closing || m_session.state == SessionState::kTransferring) return;
  PostKeyboardJob([this] { (void)ResetCounter(m_link); });
  PostKeyboardJob([this] { (void)ReadCounter(m_link); });
}

std::uint64_t KeyboardController::StartVersionReadout() {
  const std::uint64_t readout = ++m_readout;
  m_readoutResult = VersionReadout{};
  Feed(SessionEvent::kReadoutOpened);
  return readout;
}

void KeyboardController::StopVersionReadout() {
  Feed(SessionEvent::kReadoutClosed);
}

bool KeyboardController::BeginTransfer(TransferKind kind) {
  if ((Feed(SessionEvent::kTransferRequested) & session_action::kRunTransfer) == 0) {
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
                            << QString::fromStdString(DescribeOutcome(outcome).English());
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
                            << QString::fromStdString(DescribeOutcome(outcome).English());
    m_guiQueue.Post([this, outcome] { EndTransfer(TransferKind::kLayout, outcome); });
  });
  return true;
}

void KeyboardController::OnReport(const DeviceReport& report) {
  if (!IsCounterReply(report)) return;
  m_clickCount = ParseCounterReply(report);
  m_guiQueue.Post([this] { emit clickCountChanged(); });
}

void KeyboardController::EndTransfer(TransferKind kind, const TransferOutcome& outcome) {
  m_transferRunning = false;
  // The transfer may have found the keyboard itself, or lost it without a removal being heard.
  if (m_link.IsOpen()) {
    if (!m_session.open) {
      ++m_connection;
      SetConnected(true);
      Feed(SessionEvent::kKeyboardOpened);
    }
  } else if (m_session.open) {
    SetConnected(false);
    Feed(SessionEvent::kKeyboardGone);
  }
  Feed(kind == TransferKind::kFirmware && outcome.Completed() ? SessionEvent::kFirmwareCompleted
                                                              : SessionEvent::kTransferEnded);
  emit transferEnded(kind, outcome);
}

void KeyboardController::Close() {
  if (m_closing) return;
  m_closing = true;
  m_keepConnecting = 0;
  m_keepAliveTimer.stop();
  m_pollTimer.stop();
  // What runs ends at its next step, so the close does not wait behind a whole image or a
  // reply wait.
  m_shutdown.request_stop();
  Feed(SessionEvent::kCloseRequested);
}

}  // namespace quellmark
