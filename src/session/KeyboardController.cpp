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
      timings_(timings),
      watcher_(access.watcher),
      folders_(std::move(folders)),
      link_(
          access.transport, timings.link,
          [this] { guiQueue_.Post([this] { OnLinkClosedByItself(); }); },
          [this](const DeviceReport& report) { OnReport(report); },
          [this](const NodeHolder&) { guiQueue_.Post([this] { OnKeyboardBusy(); }); }) {
  connect(&keepAliveTimer_, &QTimer::timeout, this, &KeyboardController::KeepAlive);
  pollTimer_.setSingleShot(true);
  connect(&pollTimer_, &QTimer::timeout, this, [this] { Feed(SessionEvent::kPollDue); });
}

KeyboardController::~KeyboardController() {
  // No search may start again, no notification may arrive, and a running exchange ends at
  // once; then the worker finishes its current job and ends. The link's reader thread ends
  // with the link.
  m_keepConnecting = 0;
  closing_ = true;
  shutdown_.request_stop();
  readoutStop_.request_stop();
  watcher_.Stop();
  keepAliveTimer_.stop();
  pollTimer_.stop();
  link_.CloseDevice();
  worker_.Stop();
}

void KeyboardController::Start() {
  const Status watching = watcher_.Start(DeviceWatcher::Callbacks{
      .arrived =
          [this](const std::string& path) {
            guiQueue_.Post([this, p = QString::fromStdString(path)] { OnDeviceArrived(p); });
          },
      .removed =
          [this](const std::string& path) {
            // Which connection was open when the removal was seen: one opened since then (the
            // keyboard plugged in again at once) is not the one that went.
            guiQueue_.Post([this, p = QString::fromStdString(path), seen = connection_.load()] {
              OnDeviceRemoved(p, seen);
            });
          },
  });
  if (!watching) {
    qCWarning(lcApp).noquote() << "Cannot watch for the keyboard being plugged in or out:"
                               << QString::fromStdString(watching.error());
  }
  keepAliveTimer_.start(timings_.keepAlive);
  StartSearch();
}

unsigned KeyboardController::Feed(SessionEvent event) {
  const SessionStep step = Advance(session_, event);
  if (step.next.state != session_.state) {
    qCDebug(lcApp).noquote() << "Session:" << SessionEventName(event).data() << "->"
                             << SessionStateName(step.next.state).data();
  }
  session_ = step.next;
  Do(step.actions);
  return step.actions;
}

void KeyboardController::Do(unsigned actions) {
  using namespace session_action;
  if ((actions & kPauseSearch) != 0) ++search_;
  if ((actions & kStopPoll) != 0) {
    // A query still waiting for its answer ends at once, so nothing queues behind it.
    pollTimer_.stop();
    readoutStop_.request_stop();
    readoutStop_ = std::stop_source();
  }
  if ((actions & kDropKeyboardJobs) != 0) {
    // Whatever was queued for the keyboard that went is taken back; a job already taken from
    // the queue sees that its connection is over and does nothing.
    worker_.Drop(connection_.fetch_add(1));
  }
  if ((actions & kSayNotFound) != 0) qCWarning(lcApp, "Can't find device!");
  if ((actions & kSearch) != 0) StartSearch();
  if ((actions & kTellReady) != 0) emit keyboardReady(readout_);
  if ((actions & kTellVersions) != 0) emit versionsRead(readout_, readoutResult_);
  if ((actions & kQueryReadiness) != 0) QueryReadiness();
  if ((actions & kSchedulePoll) != 0) pollTimer_.start(timings_.update.readout.pollInterval);
  if ((actions & kRequestVersions) != 0) RequestVersions();
  if ((actions & kIdentify) != 0) {
    PostKeyboardJob([this, stop = shutdown_.get_token()] { (void)Identify(link_, stop); });
  }
  if ((actions & kStopTransfer) != 0) shutdown_.request_stop();
  if ((actions & kCloseQuietly) != 0) {
    transferCut_ = true;
    worker_.Post([this] {
      // Sent after a cut image, the close command would be taken for image data and never
      // answered: the link closes without it.
      qCInfo(lcApp, "The transfer was cut short; the keyboard is closed without a command");
      link_.CloseDevice();
      guiQueue_.Post([this] { emit closed(); });
    });
  }
  if ((actions & kSendClose) != 0) {
    worker_.Post([this] {
      if (SendClose(link_)) qCInfo(lcApp, "The keyboard accepted the close command");
      guiQueue_.Post([this] { emit closed(); });
    });
  }
}

void KeyboardController::StartSearch() {
  if (closing_) return;
  m_keepConnecting = 1;
  // One search at a time: a new one replaces the one under way.
  const std::uint64_t search = ++search_;
  const auto delay = std::exchange(searchAfterPause_, false) ? timings_.searchPeriod
                                                             : std::chrono::milliseconds::zero();
  worker_.PostAfter(delay, [this, search] { SearchPass(search); });
}

void KeyboardController::SearchPass(std::uint64_t search) {
  if (m_keepConnecting == 0 || search != search_) return;
  // A firmware update may have opened the keyboard itself; it is announced all the same.
  if (!link_.IsOpen()) link_.FindDevice();
  if (!link_.IsOpen()) {
    // Found but not opened (udev may not have applied its access rule yet, or another program
    // transfers to it): say why, and keep searching, so that it opens as soon as it can.
    const std::string error = link_.IsConnected() ? link_.openError() : std::string();
    const std::optional<NodeHolder> holder = link_.busyHolder();
    PostKeyboardNotice(
        holder ? BusyNotice(*holder)
        : error.empty()
            ? QString()
            : tr("Keyboard found but cannot be opened: %1").arg(QString::fromStdString(error)));
    worker_.PostAfter(timings_.searchPeriod, [this, search] { SearchPass(search); });
    return;
  }
  if (m_keepConnecting == 0) return;
  PostKeyboardNotice({});
  const std::uint64_t connection = ++connection_;
  // The connect sequence, one exchange per job, so that a removal in between drops the rest.
  // Queued before the GUI hears of the keyboard, so that what it asks next comes after.
  PostKeyboardJob([this, stop = shutdown_.get_token()] { (void)Identify(link_, stop); });
  PostKeyboardJob([this, stop = shutdown_.get_token()] { (void)Identify(link_, stop); });
  PostKeyboardJob([this] {
    // The count the reply carried: the one the report callback stores may not be there yet.
    const ExchangeResult read = ReadCounter(link_);
    qCInfo(lcApp).noquote() << "Keyboard connected at" << QString::fromStdString(link_.devicePath())
                            << "with a click count of"
                            << GroupThousands(read.count.value_or(m_clickCount.load()), u",");
  });
  guiQueue_.Post([this, connection] { OnKeyboardOpened(connection); });
}

QString KeyboardController::BusyNotice(const NodeHolder& holder) {
  if (!holder.pid) return tr("Keyboard busy with another program's transfer");
  QString process = QString::number(*holder.pid);
  if (!holder.program.empty())
    process += QStringLiteral(" (%1)").arg(QString::fromStdString(holder.program));
  return tr("Keyboard busy with a transfer by process %1").arg(process);
}

void KeyboardController::OnKeyboardOpened(std::uint64_t connection) {
  if (connection != connection_) return;
  if (!link_.IsOpen()) {
    // Gone again before the GUI heard of it: search again, or it is never found.
    Feed(SessionEvent::kKeyboardGone);
    return;
  }
  SetConnected(true);
  Feed(SessionEvent::kKeyboardOpened);
}

void KeyboardController::PostKeyboardJob(std::function<void()> job) {
  const std::uint64_t connection = connection_.load();
  worker_.Post(
      [this, connection, job = std::move(job)] {
        if (connection != connection_.load() || !link_.IsOpen()) return;
        job();
      },
      connection);
}

void KeyboardController::QueryReadiness() {
  const std::uint64_t readout = readout_;
  const std::uint64_t connection = connection_.load();
  PostKeyboardJob([this, readout, connection, stop = readoutStop_.get_token()] {
    VersionReadout found;
    const bool ready = quellmark::QueryReadiness(link_, stop, found);
    if (stop.stop_requested()) return;
    guiQueue_.Post([this, readout, connection, ready, found] {
      // An answer for an earlier opening, or for a keyboard that has gone, is not this one's.
      if (readout != readout_ || connection != connection_ ||
          session_.state != SessionState::kReadingVersions)
        return;
      readoutResult_.foreignReadinessReportId = found.foreignReadinessReportId;
      Feed(ready ? SessionEvent::kReady : SessionEvent::kNotReady);
    });
  });
}

void KeyboardController::RequestVersions() {
  const std::uint64_t readout = readout_;
  const std::uint64_t connection = connection_.load();
  PostKeyboardJob([this, readout, connection, found = readoutResult_,
                   stop = readoutStop_.get_token()]() mutable {
    ReadVersionReplies(link_, stop, found);
    if (stop.stop_requested()) return;
    guiQueue_.Post([this, readout, connection, found] {
      if (readout != readout_ || connection != connection_ ||
          session_.state != SessionState::kReadingVersions)
        return;
      readoutResult_ = found;
      Feed(SessionEvent::kVersionsAnswered);
    });
  });
}

void KeyboardController::PostKeyboardNotice(const QString& notice) {
  // Only changes go to the GUI thread: an idle search passes ten times a second.
  if (notice == postedNotice_) return;
  postedNotice_ = notice;
  guiQueue_.Post([this, notice] {
    keyboardNotice_ = notice;
    emit keyboardNoticeChanged();
  });
}

void KeyboardController::OnDeviceArrived(const QString& path) {
  // The search may have opened the keyboard before its arrival is reported; searching again
  // would reopen it and run the connect sequence a second time. A keyboard found but not
  // opened is searched for again: its node may just have been given its access rule.
  if (SameDevicePath(path, link_.devicePath()) && !link_.IsOpen())
    Feed(SessionEvent::kKeyboardArrived);
}

void KeyboardController::OnDeviceRemoved(const QString& path, std::uint64_t connection) {
  if (!SameDevicePath(path, link_.devicePath())) return;
  // Closing a keyboard opened after the removal was seen would cut its connect sequence short
  // in the middle of an exchange; the search that opened it found it present.
  if (connection != connection_.load() && link_.IsOpen()) return;
  link_.CloseDevice();
  SetConnected(false);
  Feed(SessionEvent::kKeyboardGone);
}

void KeyboardController::OnLinkClosedByItself() {
  // Reads failed without a removal being reported (the keyboard reset itself, say); nothing
  // else would start a search. Wait one search period, so a keyboard that fails at once is not
  // reopened in a tight loop.
  if (link_.IsOpen()) return;  // reopened meanwhile
  SetConnected(false);
  searchAfterPause_ = true;
  Feed(SessionEvent::kKeyboardGone);
  searchAfterPause_ = false;
}

void KeyboardController::OnKeyboardBusy() {
  // Another program began a transfer: nothing can be sent until it ends, and where the node is
  // shared this link's reads would take that transfer's replies. Let go, and let the search say
  // who holds it and open it again once the transfer is over. The window's own transfer never
  // gets here: its exchanges are the transfer.
  if (closing_ || session_.state == SessionState::kTransferring || !link_.IsOpen()) return;
  link_.CloseDevice();
  SetConnected(false);
  searchAfterPause_ = true;
  Feed(SessionEvent::kKeyboardGone);
  searchAfterPause_ = false;
}

void KeyboardController::SetConnected(bool connected) {
  // A connection queued by a search can arrive after the keyboard has gone again.
  if (connected && !link_.IsOpen()) return;
  if (connected == connected_) return;
  connected_ = connected;
  emit connectionChanged(connected);
}

void KeyboardController::KeepAlive() {
  Feed(SessionEvent::kKeepAliveDue);
}

void KeyboardController::RefreshClickCount() {
  if (closing_ || session_.state == SessionState::kTransferring) return;
  PostKeyboardJob([this] { (void)ReadCounter(link_); });
}

void KeyboardController::ResetClickCount() {
  // The close command has the last word, and a transfer holds the link.
  if (closing_ || session_.state == SessionState::kTransferring) return;
  PostKeyboardJob([this] { (void)ResetCounter(link_); });
  PostKeyboardJob([this] { (void)ReadCounter(link_); });
}

std::uint64_t KeyboardController::StartVersionReadout() {
  const std::uint64_t readout = ++readout_;
  readoutResult_ = VersionReadout{};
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
  transferRunning_ = true;
  emit transferStarted(kind);
  return true;
}

TransferProgress KeyboardController::ThrottledProgress() {
  // The transfer calls it on the worker; only some steps reach the window, and always the last.
  return [this, lastShown = std::optional<std::chrono::steady_clock::time_point>()](
             std::uint64_t sent, std::uint64_t total) mutable {
    const auto now = std::chrono::steady_clock::now();
    if (sent != total && lastShown && now - *lastShown < timings_.update.progressInterval) return;
    lastShown = now;
    guiQueue_.Post([this, sent, total] { emit transferProgress(sent, total); });
  };
}

bool KeyboardController::StartFirmwareUpdate(const std::filesystem::path& file,
                                             Processor processor) {
  if (!BeginTransfer(TransferKind::kFirmware)) return false;
  worker_.Post([this, file, processor, stop = shutdown_.get_token()] {
    const TransferOutcome outcome =
        RunFirmwareUpdate(link_, file, processor, folders_.ForTransfers(), ThrottledProgress(),
                          stop, timings_.update.transfer);
    qCInfo(lcApp).noquote() << "Firmware transfer ended:"
                            << QString::fromStdString(DescribeOutcome(outcome).English());
    guiQueue_.Post([this, outcome] { EndTransfer(TransferKind::kFirmware, outcome); });
  });
  return true;
}

bool KeyboardController::StartLayoutUpload(const DeviceName& usbName,
                                           const LayoutConfigImage& image) {
  if (!BeginTransfer(TransferKind::kLayout)) return false;
  worker_.Post([this, usbName, image, stop = shutdown_.get_token()] {
    // The update dialog shows no progress for a layout, only for firmware.
    const TransferOutcome outcome =
        UploadLayoutConfiguration(link_, usbName, image, folders_.ForTransfers(),
                                  TransferProgress{}, stop, timings_.update.transfer);
    qCInfo(lcApp).noquote() << "Layout upload ended:"
                            << QString::fromStdString(DescribeOutcome(outcome).English());
    guiQueue_.Post([this, outcome] { EndTransfer(TransferKind::kLayout, outcome); });
  });
  return true;
}

void KeyboardController::OnReport(const DeviceReport& report) {
  if (!IsCounterReply(report)) return;
  m_clickCount = ParseCounterReply(report);
  guiQueue_.Post([this] { emit clickCountChanged(); });
}

void KeyboardController::EndTransfer(TransferKind kind, const TransferOutcome& outcome) {
  transferRunning_ = false;
  // The transfer may have found the keyboard itself, or lost it without a removal being heard.
  if (link_.IsOpen()) {
    if (!session_.open) {
      ++connection_;
      SetConnected(true);
      Feed(SessionEvent::kKeyboardOpened);
    }
  } else if (session_.open) {
    SetConnected(false);
    Feed(SessionEvent::kKeyboardGone);
  }
  Feed(kind == TransferKind::kFirmware && outcome.Completed() ? SessionEvent::kFirmwareCompleted
                                                              : SessionEvent::kTransferEnded);
  emit transferEnded(kind, outcome);
}

void KeyboardController::Close() {
  if (closing_) return;
  closing_ = true;
  m_keepConnecting = 0;
  keepAliveTimer_.stop();
  pollTimer_.stop();
  // What runs ends at its next step, so the close does not wait behind a whole image or a
  // reply wait.
  shutdown_.request_stop();
  Feed(SessionEvent::kCloseRequested);
}

}  // namespace quellmark
