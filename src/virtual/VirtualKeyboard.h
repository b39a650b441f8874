// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/DeviceCommands.h"
#include "device/DeviceReport.h"
#include "device/HidTransport.h"
#include "device/ReplyLayouts.h"
#include "update/ImageChecksums.h"

namespace quellmark {

// The keyboard's side of every exchange, in process: a stand-in for the real keyboard that the
// program's demo mode and the tests talk to. It answers every command as the keyboard does,
// checks every checksum and block sum it receives, keeps everything it was sent, and can be
// told to misbehave. Thread-safe.
class VirtualKeyboard {
 public:
  using Clock = std::chrono::steady_clock;
  using VersionRecord = VersionBytes;

  // Ways to answer a command (and its data report) wrongly.
  enum class Fault {
    kNone,
    kNoReply,           // say nothing at all
    kStatusZero,        // answer with status 0
    kForeignReportId,   // answer with report ID 0x02
    kLateReply,         // answer after lateReplyDelay (longer than the program waits)
    kLastReplyMissing,  // leave out the last of its replies (the version query's second)
  };

  // One image as it arrived under a 0x12, 0x13 or 0x14 header.
  struct ReceivedImage {
    std::uint8_t command = 0;
    std::vector<std::uint8_t> bytes;
    ImageSums headerSums;      // what the header announced
    bool complete = false;     // every block arrived and was accepted
    bool sumsMatched = false;  // complete, and the bytes match the header's length and sums
  };

  VirtualKeyboard();

  // Where it appears in the transport's enumeration.
  static constexpr const char* kPath = "virtual:quellmark";

  // --- The program's side; the transports call these. ---

  // Takes one output report. Blocks for the report interval when paced, and while writes are
  // stalled unless |cancelled| is set and WakeReaders() called. False when it was not taken:
  // unplugged (or |plugGeneration| is from before the last unplug), cancelled, or failing.
  // With |stalled| given, a report that would wait for stalled writes is not taken either:
  // false at once, with *stalled set.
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

  // --- Misbehaviour. ---
  // Answers |command| (and its data report) with |fault|; nullopt means every command.
  void SetFault(std::optional<std::uint8_t> command, Fault fault);
  void ClearFaults();
  void SetLateReplyDelay(std::chrono::milliseconds delay);
  // Queues a report nobody asked for.
  void InjectReport(const DeviceReport& report);
  // Answers the check of block |index| (0-based, in every image) with status 2.
  void RejectBlock(int index);
  // Disappears, as if pulled out, once it has received |count| more reports.
  void UnplugAfterReports(int count);
  // While stalled, every write blocks (as on an endpoint that keeps answering NAK) until it is
  // cancelled.
  void StallWrites(bool stalled);
  // While failing, every write fails at once (as on an endpoint that answers STALL).
  void FailWrites(bool failing);
  // One report per |interval| each way, as a USB full-speed interrupt endpoint; 0 = no pacing.
  void SetReportInterval(std::chrono::microseconds interval);
  // Leaves every block check unanswered (headers are still answered).
  void SilenceBlockChecks(bool silent);
  // Sends an accepting answer of |type| before every block answer; nullopt: none.
  void PrecedeBlockAnswers(std::optional<std::uint8_t> type);
  // After the first data report of block |index|, sends an accepting block answer nobody asked
  // for, and takes the next report only once a reader has taken that answer.
  void SendStrayAnswerInBlock(int index);

  // --- What it was sent. ---
  std::vector<DeviceReport> ReceivedReports() const;
  std::vector<std::uint8_t> ReceivedCommands() const;  // byte 1 of each command report
  std::vector<ReceivedImage> ReceivedImages() const;
  std::vector<DeviceName> ReceivedNames() const;
  std::vector<std::string> ReceivedIdentifications() const;
  int ChecksumErrors() const;
  int OpenConnections() const;
  // Blocks until it has received at least |count| reports in all, or |timeout| passes.
  bool WaitForReports(std::size_t count, std::chrono::milliseconds timeout) const;
  // Replies the program has read so far; blocks until it has read |count| in all and has its
  // next read pending, so the last one has reached the program.
  std::size_t RepliesRead() const;
  bool WaitForRepliesRead(std::size_t count, std::chrono::milliseconds timeout) const;
  // Blocks until exactly |pendingReads| reads are pending on |openConnections| connections.
  bool WaitForReaders(int pendingReads, int openConnections,
                      std::chrono::milliseconds timeout) const;
  // Forgets what it was sent and any exchange under way: the next report is a command.
  void ClearRecords();

 private:
  // What the next output report is, given the exchange under way.
  enum class Expecting { kCommand, kIdentifyData, kNameData, kImageData, kBlockCheck };

  struct ImageInProgress {
    std::size_t length = 0;
    std::size_t blockStart = 0;  // offset of the current block in the image
    int blockIndex = 0;
  };

  struct PendingReply {
    Clock::time_point due;
    DeviceReport report;
  };

  void HandleLocked(const DeviceReport& report, std::vector<DeviceReport>& replies);
  void HandleCommandLocked(const DeviceReport& report, std::vector<DeviceReport>& replies);
  void HandleImageDataLocked(const DeviceReport& report, std::vector<DeviceReport>& replies);
  void HandleBlockCheckLocked(const DeviceReport& report, std::vector<DeviceReport>& replies);
  Fault FaultForLocked(std::uint8_t command) const;
  void QueueRepliesLocked(std::uint8_t command, std::vector<DeviceReport>& replies);
  void UnplugLocked();
  void NotifyPlugListeners(bool plugged);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  // What the program's reads wait for: a reply queued, a cancel, or an unplug. Apart from
  // changed_, so that the reports the program sends do not wake its reader each time.
  std::condition_variable replyQueued_;
  bool readersToWake_ = false;  // a reply was queued since the readers were last woken

  // State.
  std::int32_t clickCount_ = 0;
  int notReadyQueries_ = 0;
  int readinessQueries_ = 0;
  VersionRecord versions_{};
  bool plugged_ = true;
  std::uint64_t plugGeneration_ = 1;
  Expecting expecting_ = Expecting::kCommand;
  ImageInProgress image_;

  // Misbehaviour.
  std::map<int, Fault> faults_;  // key -1: every command
  std::chrono::milliseconds lateReplyDelay_{1000};
  std::optional<int> rejectedBlock_;
  std::optional<int> reportsUntilUnplug_;
  std::chrono::microseconds reportInterval_{0};
  bool blockChecksSilent_ = false;
  std::optional<std::uint8_t> precedingBlockAnswer_;
  std::optional<int> strayAnswerBlock_;
  bool strayAnswerQueued_ = false;
  bool writesStalled_ = false;
  bool writesFail_ = false;
  Clock::time_point nextInputSlot_{};
  Clock::time_point nextOutputSlot_{};

  // Output queue, ordered by due time.
  std::deque<PendingReply> outbox_;

  // Records.
  std::vector<DeviceReport> received_;
  std::vector<std::uint8_t> commands_;
  std::vector<ReceivedImage> images_;
  std::vector<DeviceName> names_;
  std::vector<std::string> identifications_;
  int checksumErrors_ = 0;
  int pendingReads_ = 0;
  std::size_t repliesRead_ = 0;
  int openConnections_ = 0;

  std::mutex listenersMutex_;
  std::map<int, std::function<void(bool)>> plugListeners_;
  int nextListenerId_ = 1;
};

}  // namespace quellmark
