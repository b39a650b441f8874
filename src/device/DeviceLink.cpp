// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/DeviceLink.h"

#include <QString>
#include <algorithm>
#include <condition_variable>

#include "device/DeviceLog.h"
#include "device/ReplyLayouts.h"

namespace quellmark {
namespace {

constexpr std::size_t kMaxUnreadReports = 16;
// How often a transfer tries again for the lock while other programs' exchanges hold it.
constexpr std::chrono::milliseconds kTransferLockRetry{10};

void LogWriteFailure(const std::string& error) {
  qCWarning(lcDevice, "Failed!");
  qCWarning(lcDevice).noquote() << "Write to the keyboard failed:" << QString::fromStdString(error);
}

}  // namespace

DeviceLink::DeviceLink(HidTransport& transport, LinkTimings timings,
                       std::function<void()> onClosedByItself,
                       std::function<void(const DeviceReport&)> onReport,
                       std::function<void(const NodeHolder&)> onBusy)
    : transport_(transport),
      timings_(timings),
      onClosedByItself_(std::move(onClosedByItself)),
      onReport_(std::move(onReport)),
      onBusy_(std::move(onBusy)),
      reader_([this] { ReaderThread(); }),
      writer_([this] { WriterThread(); }) {}

DeviceLink::~DeviceLink() {
  {
    std::unique_lock lock(mutex_);
    stopping_ = true;
    CloseLocked(lock);
  }
  readerWake_.notify_all();
  writerWake_.notify_all();
  reader_.join();
  writer_.join();
}

void DeviceLink::FindDevice() {
  std::lock_guard exchange(exchangeMutex_);
  {
    std::unique_lock lock(mutex_);
    CloseLocked(lock);
    busyHolder_.reset();
  }
  for (const HidInterfaceInfo& info : transport_.Enumerate()) {
    {
      std::lock_guard lock(mutex_);
      devicePath_ = info.path;
    }
    if (!IsKeyboard(info)) continue;

    connected_ = 1;
    // Another program's transfer keeps the keyboard: opening it now could take that transfer's
    // replies where the node is shared, and nothing may be sent into its image anyway.
    std::shared_ptr<NodeLock> nodeLock = OpenNodeLock(info.path);
    if (nodeLock && nodeLock->TryShared() == LockTry::kConflict) {
      NodeHolder holder = nodeLock->TransferElsewhere().value_or(NodeHolder{});
      std::lock_guard lock(mutex_);
      openError_.clear();
      if (const std::string busy = info.path + ": busy"; busy != loggedOpenFailure_) {
        loggedOpenFailure_ = busy;
        qCInfo(lcDevice).noquote()
            << "The keyboard at" << QString::fromStdString(info.path)
            << "is busy with a transfer by" << QString::fromStdString(DescribeHolder(holder));
      }
      busyHolder_ = std::move(holder);
      return;
    }
    if (nodeLock) nodeLock->Unlock();
    Result<std::unique_ptr<HidConnection>> connection = transport_.Open(info.path);
    std::lock_guard lock(mutex_);
    if (!connection) {
      const std::string error = connection.error().empty() ? "unknown reason" : connection.error();
      openError_ = error;
      // The window searches again while the keyboard cannot be opened (udev may not have
      // applied its access rule yet); one report per way of failing is enough.
      if (const std::string failure = info.path + ": " + error; failure != loggedOpenFailure_) {
        loggedOpenFailure_ = failure;
        // One handle serves both directions, so both fail together.
        qCWarning(lcDevice, "Read device failed!");
        qCWarning(lcDevice, "Write device failed!");
        qCWarning(lcDevice).noquote()
            << "Cannot open the keyboard at" << QString::fromStdString(info.path) << "-"
            << QString::fromStdString(error);
      }
      return;
    }
    openError_.clear();
    loggedOpenFailure_.clear();
    connection_ = std::move(*connection);
    nodeLock_ = std::move(nodeLock);
    ++generation_;
    readerWake_.notify_all();
    return;
  }
  std::lock_guard lock(mutex_);
  openError_.clear();
  loggedOpenFailure_.clear();
}

std::shared_ptr<NodeLock> DeviceLink::OpenNodeLock(const std::string& path) {
  if (!NodeLock::Guards(path)) return nullptr;
  Result<std::shared_ptr<NodeLock>> opened = NodeLock::Open(path);
  if (opened) return std::move(*opened);
  // Without its lock the keyboard is still used as before: the lock guards against other
  // programs only, and the open that follows says what is wrong with the node.
  qCDebug(lcDevice).noquote() << "Without the keyboard's lock:"
                              << QString::fromStdString(opened.error());
  return nullptr;
}

void DeviceLink::CloseDevice() {
  std::unique_lock lock(mutex_);
  CloseLocked(lock);
}

void DeviceLink::CloseLocked(std::unique_lock<std::mutex>&) {
  if (connection_) {
    // The reader may still be inside a read on it; it drops its share when the read ends, and
    // whatever that read returns is discarded (the generation no longer matches).
    connection_->Cancel();
    connection_.reset();
  }
  ++generation_;
  connected_ = 0;
  // An exchange or a transfer still holding the lock keeps its opening until it lets go.
  nodeLock_.reset();
  unread_.clear();  // what the old connection read answers nothing that comes after
  // Writes of the old connection no longer hold up the next one: a write still under way is
  // abandoned (Cancel ended it where the system can; its outcome still reaches the send that
  // waits for it), and one still queued behind it is never written.
  if (pendingWrite_) {
    pendingWrite_.reset();
    qCWarning(lcDevice, "Failed!");
    qCWarning(lcDevice, "The link closed before the write could start");
    writesDone_ = writesQueued_;
    lastWriteOk_ = false;
  }
  writesAbandoned_ = writesQueued_;
  replyArrived_.notify_all();
  writeDone_.notify_all();
}

DeviceLink::Exchange DeviceLink::BeginExchange() {
  Exchange exchange(*this);
  std::shared_ptr<NodeLock> nodeLock;
  {
    std::lock_guard lock(mutex_);
    nodeLock = nodeLock_;
  }
  // This link's own transfer holds the lock already; its exchanges are the transfer.
  if (!nodeLock || nodeLock->HoldsExclusive()) return exchange;
  switch (nodeLock->TryShared()) {
    case LockTry::kHeld:
      exchange.shared_ = NodeLockHold(std::move(nodeLock));
      break;
    case LockTry::kConflict:
      exchange.busy_ = nodeLock->TransferElsewhere().value_or(NodeHolder{});
      qCInfo(lcDevice).noquote() << "Nothing sent: the keyboard is busy with a transfer by"
                                 << QString::fromStdString(DescribeHolder(*exchange.busy_));
      if (onBusy_) onBusy_(*exchange.busy_);
      break;
    case LockTry::kFailed:
      qCDebug(lcDevice).noquote() << "Exchange without the keyboard's lock:"
                                  << QString::fromStdString(nodeLock->error());
      break;
  }
  return exchange;
}

Result<NodeLockHold, NodeHolder> DeviceLink::HoldForTransfer(std::chrono::milliseconds patience,
                                                             std::stop_token stop) {
  std::lock_guard exchange(exchangeMutex_);
  std::shared_ptr<NodeLock> nodeLock;
  {
    std::lock_guard lock(mutex_);
    nodeLock = nodeLock_;
  }
  // No lock to take, or this link's transfer holds it already (its caller lets go).
  if (!nodeLock || nodeLock->HoldsExclusive()) return NodeLockHold{};
  const auto deadline = std::chrono::steady_clock::now() + patience;
  std::mutex waitMutex;
  std::condition_variable_any retry;
  bool waited = false;
  for (;;) {
    switch (nodeLock->TryExclusive()) {
      case LockTry::kHeld:
        return NodeLockHold(std::move(nodeLock));
      case LockTry::kFailed:
        qCWarning(lcDevice).noquote()
            << "Transfer without the keyboard's lock:" << QString::fromStdString(nodeLock->error());
        return NodeLockHold{};
      case LockTry::kConflict:
        break;
    }
    if (std::optional<NodeHolder> transfer = nodeLock->TransferElsewhere())
      return Failed{std::move(*transfer)};
    if (!waited) {
      waited = true;
      qCInfo(lcDevice).noquote() << "The transfer waits for an exchange of"
                                 << QString::fromStdString(DescribeHolder(nodeLock->AnyHolder()))
                                 << "to end";
    }
    // Only exchanges of other programs hold it, each for a moment. The kernel has no timed wait
    // for a lock, so try again shortly; a stop request ends the wait at once.
    std::unique_lock waitLock(waitMutex);
    const auto next = std::min(deadline, std::chrono::steady_clock::now() + kTransferLockRetry);
    (void)retry.wait_until(waitLock, stop, next, [] { return false; });
    if (stop.stop_requested() || std::chrono::steady_clock::now() >= deadline)
      return Failed{nodeLock->AnyHolder()};
  }
}

bool DeviceLink::IsOpen() const {
  std::lock_guard lock(mutex_);
  return connection_ != nullptr;
}

std::string DeviceLink::devicePath() const {
  std::lock_guard lock(mutex_);
  return devicePath_;
}

std::string DeviceLink::openError() const {
  std::lock_guard lock(mutex_);
  return openError_;
}

std::optional<NodeHolder> DeviceLink::busyHolder() const {
  std::lock_guard lock(mutex_);
  return busyHolder_;
}

std::uint32_t DeviceLink::bytesRead() const {
  std::lock_guard lock(mutex_);
  return unread_.empty() ? 0 : static_cast<std::uint32_t>(kReportSize);
}

DeviceReport DeviceLink::inReport() const {
  std::lock_guard lock(mutex_);
  return inReport_;
}

void DeviceLink::ClearInReport() {
  std::lock_guard lock(mutex_);
  inReport_ = {};
  unread_.clear();
}

Outcome DeviceLink::SendReport(const DeviceReport& report, bool firstOfExchange) {
  std::unique_lock lock(mutex_);
  if (firstOfExchange) {
    // A late answer to an exchange that gave up, or a report the keyboard sent on its own:
    // taken now, it would answer this exchange and shift every later answer by one.
    for (const DeviceReport& stale : unread_)
      qCDebug(lcDevice, "Dropped a report of type 0x%02x that answers no exchange",
              ReplyTypeOf(stale));
    unread_.clear();
  }
  if (!connection_) {
    qCWarning(lcDevice, "Can't open device!");
    return Outcome::kNotSent;
  }
  if (!writeDone_.wait_for(lock, timings_.sendWait, [&] { return !WriteBusyLocked(); })) {
    qCWarning(lcDevice, "Data is sending!");
    return Outcome::kNotSent;
  }
  if (!connection_) {
    qCWarning(lcDevice, "Can't open device!");
    return Outcome::kNotSent;
  }
  outReport_ = report;
  const std::uint64_t serial = ++writesQueued_;

  // A write that is sure to end soon goes out on this thread: handing it to the writer thread
  // and waiting for it costs two thread switches per report.
  std::shared_ptr<HidConnection> connection = connection_;
  const std::uint64_t generation = generation_;
  lock.unlock();
  const Result<WriteStatus, WriteFailure> status = connection->WriteIfPrompt(report);
  connection.reset();  // a close meanwhile left this the last share: close it unlocked
  lock.lock();
  if (!status || *status != WriteStatus::kMayStall) {
    const bool written = static_cast<bool>(status);
    if (!written) LogWriteFailure(status.error().reason);
    if (serial > writesDone_) {
      writesDone_ = serial;
      lastWriteOk_ = written;
    }
    if (!written && status.error().gone && generation == generation_) {
      // Close now, as a failed read does: the caller learns at once that the keyboard went
      // away, not only once the reader has noticed.
      qCWarning(lcDevice, "The keyboard stopped taking reports; the link is closed");
      CloseLocked(lock);
      lock.unlock();
      if (onClosedByItself_) onClosedByItself_();
    }
    return written ? Outcome::kDone : Outcome::kNotSent;
  }
  if (!connection_) {
    qCWarning(lcDevice, "Can't open device!");
    return Outcome::kNotSent;
  }

  // One that the keyboard could hold off for long goes to the writer thread, so that this
  // thread waits for it no longer than the send wait, and a close can abandon it.
  pendingWrite_ = connection_;
  lock.unlock();
  writerWake_.notify_one();
  lock.lock();

  // Most writes finish at once; report their failure here. One that takes longer stays
  // pending, and the next send waits for it.
  if (writeDone_.wait_for(lock, timings_.sendWait, [&] { return writesDone_ >= serial; })) {
    return writesDone_ == serial && !lastWriteOk_ ? Outcome::kNotSent : Outcome::kDone;
  }
  return Outcome::kDone;
}

void DeviceLink::WriterThread() {
  std::unique_lock lock(mutex_);
  for (;;) {
    writerWake_.wait(lock, [&] { return stopping_ || pendingWrite_; });
    if (!pendingWrite_) return;  // stopping, nothing left to write
    std::shared_ptr<HidConnection> connection = std::move(pendingWrite_);
    const DeviceReport report = outReport_;
    const std::uint64_t serial = writesQueued_;
    lock.unlock();

    const Status written = connection->Write(report);
    connection.reset();

    lock.lock();
    if (serial <= writesDone_) continue;  // a later write was dropped meanwhile
    if (!written) LogWriteFailure(written.error());
    writesDone_ = serial;
    lastWriteOk_ = static_cast<bool>(written);
    // Woken after unlocking, the sender does not wake only to wait for the lock.
    lock.unlock();
    writeDone_.notify_all();
    lock.lock();
  }
}

ReplyOrOutcome DeviceLink::WaitReply(std::optional<std::uint8_t> type, std::stop_token stop) {
  std::unique_lock lock(mutex_);
  const std::uint64_t generation = generation_;
  const auto deadline = std::chrono::steady_clock::now() + timings_.replyWait;
  DeviceReport reply{};
  for (;;) {
    // A report that arrived while nobody waited is taken at once. Closing the link ends the
    // wait early: nothing can arrive any more.
    replyArrived_.wait_until(lock, stop, deadline, [&] {
      return !unread_.empty() || generation_ != generation || !connection_;
    });
    if (unread_.empty()) return Outcome::kNoReply;
    reply = unread_.front();
    unread_.pop_front();
    if (!type || ReportIdOf(reply) != kReportId || ReplyTypeOf(reply) == *type) break;
    qCDebug(lcDevice, "Reply of type 0x%02x while waiting for 0x%02x: dropped", ReplyTypeOf(reply),
            *type);
  }
  inReport_ = reply;
  lock.unlock();

  if (ReportIdOf(reply) != kReportId) {
    qCDebug(lcDevice, "Reply with report ID 0x%02x instead of 0x01", ReportIdOf(reply));
    return Outcome::kForeignReply;
  }
  return reply;
}

void DeviceLink::ReaderThread() {
  std::unique_lock lock(mutex_);
  std::uint64_t served = 0;  // generation_ starts at 0 with no connection
  for (;;) {
    readerWake_.wait(lock, [&] { return stopping_ || (connection_ && generation_ != served); });
    if (stopping_) return;
    std::shared_ptr<HidConnection> connection = connection_;
    const std::uint64_t generation = served = generation_;
    lock.unlock();

    // Exactly one read is pending on the connection until it is closed or fails.
    bool closedByItself = false;
    for (;;) {
      DeviceReport buffer{};
      std::size_t count = 0;
      const ReadStatus status = connection->Read(buffer, count);
      lock.lock();
      if (stopping_ || generation != generation_) break;  // closed meanwhile: drop what came
      if (status == ReadStatus::kReport) {
        const bool whole = count >= kReportSize;
        if (!whole) {
          qCDebug(lcDevice, "Ignored a short input report of %zu bytes", count);
        } else {
          if (unread_.size() == kMaxUnreadReports) unread_.pop_front();
          unread_.push_back(buffer);
        }
        lock.unlock();
        // Woken after unlocking, the waiter takes the report at once instead of waiting for
        // the lock.
        if (whole) {
          replyArrived_.notify_all();
          if (onReport_) onReport_(buffer);
        }
        continue;
      }
      if (status == ReadStatus::kFailed) {
        // The keyboard went away under the read: close now so nobody waits for it.
        qCWarning(lcDevice, "The keyboard stopped answering reads; the link is closed");
        CloseLocked(lock);
        closedByItself = true;
      }
      break;
    }
    // Closing the last share closes the interface; do it without holding the lock.
    lock.unlock();
    connection.reset();
    if (closedByItself && onClosedByItself_) onClosedByItself_();
    lock.lock();
  }
}

}  // namespace quellmark
