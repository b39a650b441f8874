// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>

#include "device/DeviceReport.h"
#include "device/HidTransport.h"
#include "device/LinkTimings.h"
#include "device/NodeLock.h"
#include "device/ReplyOrOutcome.h"

namespace quellmark {

// The one link to the keyboard: finds and opens it, keeps exactly one read pending on its own
// reader thread while connected, and runs exchanges (a send and the replies it waits for) one
// at a time. It does not know which transport it has.
//
// Other programs of ours may reach the same keyboard: each exchange holds the keyboard's node
// lock shared, and a transfer holds it exclusively (NodeLock). An exchange that meets another
// program's transfer sends nothing and ends kBusy; a search that meets one does not open the
// keyboard (busyHolder() names the program).
class DeviceLink {
 public:
  class Exchange;

  // |onClosedByItself| runs outside the link's lock when the link closes because reading or
  // writing found the keyboard gone or broken rather than by a call: on the reader thread, or
  // on the thread of the send, which still holds its exchange (so it must not wait for the
  // link).
  // |onReport| hears every whole input report as it is read, whoever waits for it or none, on
  // the reader thread outside the link's lock (a counter reply may answer any command).
  // |onBusy| hears of an exchange that another program's transfer kept from sending, on the
  // thread of the exchange, which still holds it (so it must not wait for the link).
  explicit DeviceLink(HidTransport& transport, LinkTimings timings = {},
                      std::function<void()> onClosedByItself = {},
                      std::function<void(const DeviceReport&)> onReport = {},
                      std::function<void(const NodeHolder&)> onBusy = {});
  ~DeviceLink();
  DeviceLink(const DeviceLink&) = delete;
  DeviceLink& operator=(const DeviceLink&) = delete;

  // Closes what is open, then opens the first interface that is the keyboard, unless another
  // program holds it for a transfer. Callers read IsConnected() and busyHolder() afterwards.
  // Waits for a running exchange to end first; never call it while holding an Exchange.
  void FindDevice();

  // Closes the keyboard and wakes every thread waiting on it at once. Safe from any thread,
  // also while an exchange is running (that exchange then fails).
  void CloseDevice();

  // Starts an exchange; it holds the link, and the keyboard's node lock shared, until the
  // returned object is destroyed. While another program transfers, it sends nothing (kBusy).
  [[nodiscard]] Exchange BeginExchange();

  // Takes the keyboard open now exclusively for a transfer, for as long as the returned hold
  // lives: no exchange of another program reaches it meanwhile, and this link's own exchanges
  // go on. Exchanges of other programs under way are waited for, up to |patience|. Fails with
  // the holder, nothing sent, when another program transfers to it (or its exchanges outlast
  // |patience|, or |stop| is requested). An empty hold where there is nothing to lock (the
  // virtual keyboard, a keyboard not open, a node the system cannot lock: logged) or where this
  // link holds it already.
  [[nodiscard]] Result<NodeLockHold, NodeHolder> HoldForTransfer(std::chrono::milliseconds patience,
                                                                 std::stop_token stop = {});

  // True once FindDevice matched the keyboard (even if opening it then failed).
  bool IsConnected() const { return connected_.load() != 0; }
  // True while the keyboard is open for reading and writing (connected can be 1 without it,
  // when opening failed).
  bool IsOpen() const;
  // The interface FindDevice examined last; after a successful search, the keyboard's.
  std::string devicePath() const;
  // Why the keyboard that the last search found could not be opened; empty when it opened or
  // when no keyboard was found.
  std::string openError() const;
  // The program that held the keyboard for a transfer when the last search found it, so that
  // it was not opened; nullopt otherwise.
  std::optional<NodeHolder> busyHolder() const;
  // Byte count of the oldest report that no WaitReply has consumed yet, else 0.
  std::uint32_t bytesRead() const;
  // The report the last WaitReply took (zero after ClearInReport).
  DeviceReport inReport() const;

  const LinkTimings& timings() const { return timings_; }

 private:
  Outcome SendReport(const DeviceReport& report, bool firstOfExchange);
  ReplyOrOutcome WaitReply(std::optional<std::uint8_t> type, std::stop_token stop);
  void ClearInReport();
  void CloseLocked(std::unique_lock<std::mutex>& lock);
  // The lock for the keyboard at |path|; null when there is none to take.
  static std::shared_ptr<NodeLock> OpenNodeLock(const std::string& path);
  // A write queued since the last close has not finished.
  bool WriteBusyLocked() const {
    return writesDone_ < writesQueued_ && writesQueued_ > writesAbandoned_;
  }
  void ReaderThread();
  void WriterThread();

  HidTransport& transport_;
  const LinkTimings timings_;
  const std::function<void()> onClosedByItself_;
  const std::function<void(const DeviceReport&)> onReport_;
  const std::function<void(const NodeHolder&)> onBusy_;

  // Held for one whole exchange, and by FindDevice.
  std::mutex exchangeMutex_;

  // Guards everything below; the condition variables wait on it.
  mutable std::mutex mutex_;
  std::condition_variable readerWake_;  // a new connection, or shutdown
  // bytesRead became non-zero, or the link closed; _any so that a stop request ends a wait.
  std::condition_variable_any replyArrived_;
  std::condition_variable writeDone_;   // the write under way finished
  std::condition_variable writerWake_;  // a write was queued, or shutdown
  std::shared_ptr<HidConnection> connection_;
  std::uint64_t generation_ = 0;  // counts openings and closings; stale reads are dropped
  std::string devicePath_;
  std::string openError_;
  std::optional<NodeHolder> busyHolder_;
  // The lock on the open keyboard's node; null where there is none to take.
  std::shared_ptr<NodeLock> nodeLock_;
  // The last open failure that was logged, as "path: reason"; a search that fails the same way
  // again says nothing new.
  std::string loggedOpenFailure_;
  // The write handed to the writer thread, the writes queued and finished so far, and the
  // outcome of the last one finished.
  std::shared_ptr<HidConnection> pendingWrite_;
  std::uint64_t writesQueued_ = 0;
  std::uint64_t writesDone_ = 0;
  std::uint64_t writesAbandoned_ = 0;  // writes up to this one belong to closed connections
  bool lastWriteOk_ = true;
  // Reports read but not yet taken, oldest first. Two replies in quick succession (the version
  // query's) must both reach their waits; a bounded queue keeps a flood from growing it.
  std::deque<DeviceReport> unread_;
  DeviceReport inReport_{};
  DeviceReport outReport_{};
  bool stopping_ = false;

  std::atomic<int> connected_{0};
  std::thread reader_;
  std::thread writer_;
};

// One exchange with the keyboard. While it lives no other exchange, keep-alive or search can
// take the link, so the replies it waits for are its own.
class DeviceLink::Exchange {
 public:
  Exchange(Exchange&&) = default;
  Exchange& operator=(Exchange&&) = default;

  // Queues one report: kDone when it was written or is still being written, kNotSent when
  // nothing was sent or the write failed at once, kBusy (nothing sent) while another program
  // holds the keyboard for a transfer. Before the exchange's first report goes out,
  // reports that arrived meanwhile are dropped: they answer nothing this exchange asked.
  Outcome SendReport(const DeviceReport& report) {
    if (busy_) return Outcome::kBusy;
    return link_->SendReport(report, !std::exchange(begun_, true));
  }
  // Waits for the next input report, which inReport() then holds: the reply, whatever its
  // status; kForeignReply for another report ID; kNoReply when none arrived in time, the link
  // closed or |stop| was requested (which ends the wait at once). With |type| set, a reply of
  // another type is not the answer: it is logged and dropped, and the wait goes on within its
  // time limit.
  ReplyOrOutcome WaitReply(std::optional<std::uint8_t> type = std::nullopt,
                           std::stop_token stop = {}) {
    return link_->WaitReply(type, std::move(stop));
  }
  // The report the last WaitReply took. Clearing it also drops reports nobody took, so an
  // earlier answer is never taken for the next one (transfers do it before a block check).
  DeviceReport inReport() const { return link_->inReport(); }
  void ClearInReport() { link_->ClearInReport(); }
  bool IsConnected() const { return link_->IsConnected(); }
  DeviceLink& link() const { return *link_; }
  // The program whose transfer kept this exchange from sending; nullopt when it may send.
  const std::optional<NodeHolder>& busy() const { return busy_; }

 private:
  friend class DeviceLink;
  explicit Exchange(DeviceLink& link) : link_(&link), lock_(link.exchangeMutex_) {}

  DeviceLink* link_;
  std::unique_lock<std::mutex> lock_;
  // Declared after the link's lock: the node lock goes first.
  NodeLockHold shared_;
  std::optional<NodeHolder> busy_;
  bool begun_ = false;  // a report was sent
};

}  // namespace quellmark
