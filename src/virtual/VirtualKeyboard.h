// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "device/DeviceReport.h"
#include "device/HidTransport.h"
#include "device/ReplyLayouts.h"
#include "update/ImageChecksums.h"

namespace quellmark {

// The keyboard's side of every exchange, in process: the stand-in for a real keyboard that the
// program's demo mode runs on. It answers every command as the keyboard does and checks every
// checksum and block sum it receives. Thread-safe: one lock around each report it takes and
// each reply it gives.
//
// The tests' keyboard (tests/support) derives from it to misbehave on purpose and to keep
// records; the protected hooks are that seam. Each runs under the keyboard's lock, and here
// does nothing.
class VirtualKeyboard {
 public:
  using Clock = std::chrono::steady_clock;
  using VersionRecord = VersionBytes;

  VirtualKeyboard();
  virtual ~VirtualKeyboard();
  VirtualKeyboard(const VirtualKeyboard&) = delete;
  VirtualKeyboard& operator=(const VirtualKeyboard&) = delete;
  VirtualKeyboard(VirtualKeyboard&&) = delete;
  VirtualKeyboard& operator=(VirtualKeyboard&&) = delete;

  // Where it appears in the transport's enumeration.
  static constexpr const char* kPath = "virtual:quellmark";

  // --- The program's side; the transports call these. ---

  // Takes one output report. False when it was not taken: unplugged (or |plugGeneration| is
  // from before the last unplug), or refused by a subclass, which may also hold the report
  // until |cancelled| is set and WakeReaders() called, or set *stalled when a report would
  // wait for stalled writes.
  bool Receive(const DeviceReport& report, std::uint64_t plugGeneration,
               const std::atomic<bool>* cancelled = nullptr, bool* stalled = nullptr);
  // Blocks until a reply is due (kReport), |cancelled| is set and WakeReaders() called
  // (kCancelled), or the keyboard is unplugged (kFailed).
  ReadStatus NextReply(DeviceReport& reply, std::uint64_t plugGeneration,
                       const std::atomic<bool>& cancelled);
  void WakeReaders();
  // Identifies the current plugging; a connection opened under one fails after an unplug.
  std::optional<std::uint64_t> Attach();
  // True while a connection opened under |plugGeneration| still reaches the keyboard: it is
  // plugged in and has not dropped its connections since.
  bool Reaches(std::uint64_t plugGeneration) const;
  void Detach();

  // --- Keyboard state. ---
  void SetClickCount(std::int32_t count);
  void AddClicks(std::int32_t clicks);
  std::int32_t ClickCount() const;
  // The first |count| readiness queries are answered "not ready".
  void SetNotReadyQueries(int count);
  void SetVersionRecord(const VersionRecord& record);

  // --- Plugging. Listeners run on the caller's thread, outside the keyboard's lock. ---
  bool IsPlugged() const;
  void Unplug();
  void Plug();
  // Fails every open connection's reads and writes without being reported gone, as a keyboard
  // that reset itself; it can be opened again at once.
  void DropConnections();
  int AddPlugListener(std::function<void(bool plugged)> listener);
  void RemovePlugListener(int id);

 protected:
  // What a report is to the keyboard, given the exchange under way.
  enum class ReportRole { kCommand, kIdentifyData, kNameData, kImageData, kBlockCheck };

  // The image the keyboard is receiving under a 0x12, 0x13 or 0x14 header.
  struct ImageReceipt {
    std::uint8_t command = 0;
    std::size_t length = 0;  // as the header announced
    ImageSums headerSums;
    std::vector<std::uint8_t> bytes;  // the blocks accepted and the one under way
    std::size_t blockStart = 0;       // offset of the block under way
    int blockIndex = 0;
    bool complete = false;  // every block arrived and was accepted
  };

  // What the keyboard made of a report it took.
  struct Handling {
    ReportRole role = ReportRole::kCommand;
    bool wellFormed = true;               // a command whose checksum was right
    const ImageReceipt* image = nullptr;  // the image an image header, data or check is for
  };

  // The answer the keyboard is about to give to a report.
  struct Answer {
    ReportRole to = ReportRole::kCommand;
    std::uint8_t command = 0;  // the command the replies answer
    int block = 0;             // image data, block checks: the block's index in its image
    bool blockStarts = false;  // image data: the first report of its block
    Clock::time_point at;      // when it is given; each reply is due then
  };

  struct PendingReply {
    Clock::time_point due;
    DeviceReport report;
  };

  // --- Hooks. ---
  // Before a report is taken: false refuses it. May wait on |lock|; the keyboard checks that
  // the connection still reaches it afterwards.
  virtual bool AdmitLocked(std::unique_lock<std::mutex>& lock, std::uint64_t plugGeneration,
                           const std::atomic<bool>* cancelled, bool* stalled);
  // May drop, alter, delay or add to the replies of |answer| before they are queued. True when
  // the answer was spoiled: the program then sends no data, so a command's exchange ends.
  virtual bool ShapeRepliesLocked(const Answer& answer, std::vector<PendingReply>& replies);
  // True rejects the check of block |index| although its sums are right.
  virtual bool RefusesBlockLocked(int index);
  // After a report was taken and answered; |handling| holds until the hook waits on |lock|.
  // True when the hook unplugged the keyboard (UnplugLocked), so its listeners are told.
  virtual bool TookLocked(std::unique_lock<std::mutex>& lock, const DeviceReport& report,
                          const Handling& handling);
  // The earliest time the next reply may reach the program.
  virtual Clock::time_point ReplySlotLocked();
  // A reply has reached the program.
  virtual void ReplyReadLocked();

  // --- For the hooks and a subclass's own methods. ---
  std::unique_lock<std::mutex> Lock() const;
  // Notified whenever the keyboard's state changes: a report taken, a read begun or ended, a
  // connection opened or closed, plugging, a wake-up.
  std::condition_variable& StateChanged() const;
  bool PluggedLocked() const;
  bool ReachesLocked(std::uint64_t plugGeneration) const;
  int OpenConnectionsLocked() const;
  int PendingReadsLocked() const;
  bool RepliesWaitingLocked() const;
  void UnplugLocked();
  // Forgets the exchange under way: the next report is a command.
  void ResetExchangeLocked();
  // Queues |report| due at once behind every reply already waiting, and wakes the readers.
  void QueueUnaskedLocked(const DeviceReport& report);
  // Wakes the readers for the replies queued so far.
  void WakeReadersLocked();

 private:
  Handling HandleLocked(const DeviceReport& report);
  Handling HandleCommandLocked(const DeviceReport& report);
  void HandleDataLocked(std::uint8_t command, ReportRole role);
  void HandleImageDataLocked(const DeviceReport& report);
  void HandleBlockCheckLocked(const DeviceReport& report);
  // Queues |replies| as the hook shapes them; true when it spoiled the answer.
  bool QueueRepliesLocked(const Answer& answer, const std::vector<DeviceReport>& replies);
  Answer AnswerLocked(ReportRole to, std::uint8_t command) const;
  void NotifyPlugListeners(bool plugged);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // What the program's reads wait for: a reply queued, a cancel, or an unplug. Apart from
  // changed_, so that the reports the program sends do not wake its reader each time.
  std::condition_variable replyQueued_;
  bool readersToWake_ = false;  // a reply was queued since the readers were last woken

  std::int32_t clickCount_ = 0;
  int notReadyQueries_ = 0;
  int readinessQueries_ = 0;
  VersionRecord versions_{};
  bool plugged_ = true;
  std::uint64_t plugGeneration_ = 1;
  ReportRole expecting_ = ReportRole::kCommand;
  ImageReceipt image_;
  int openConnections_ = 0;
  int pendingReads_ = 0;

  // Replies, ordered by due time.
  std::deque<PendingReply> outbox_;

  std::mutex listenersMutex_;
  std::map<int, std::function<void(bool)>> plugListeners_;
  int nextListenerId_ = 1;
};

}  // namespace quellmark
