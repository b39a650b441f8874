// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "device/CommandCodes.h"
#include "device/DeviceCommands.h"
#include "device/DeviceReport.h"
#include "update/ImageChecksums.h"
#include "virtual/VirtualKeyboard.h"

namespace quellmark {

// The close command's code, as ReceivedCommands() lists it: the tests check how sessions end.
inline constexpr std::uint8_t kCloseCode = CodeOf(Command::kClose);

// The virtual keyboard as the tests and benchmarks drive it: it answers as the keyboard
// does, keeps everything it was sent, and can be told to misbehave. Thread-safe, under the
// keyboard's own lock.
class TestKeyboard : public VirtualKeyboard {
 public:
  // Ways to answer a command (and its data report) wrongly.
  enum class Fault {
    kNone,
    kNoReply,           // say nothing at all
    kStatusZero,        // answer with status 0
    kForeignReportId,   // answer with report ID 0x02
    kLateReply,         // answer after lateReplyDelay (longer than the program waits)
    kLastReplyMissing,  // leave out the last of its replies (the version query's second)
    kForeignCopyFirst,  // send each reply twice: first with report ID 0x02, then as it is
  };

  // One image as it arrived under a 0x12, 0x13 or 0x14 header.
  struct ReceivedImage {
    std::uint8_t command = 0;
    std::vector<std::uint8_t> bytes;
    ImageSums headerSums;      // what the header announced
    bool complete = false;     // every block arrived and was accepted
    bool sumsMatched = false;  // complete, and the bytes match the header's length and sums
  };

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

 protected:
  bool AdmitLocked(std::unique_lock<std::mutex>& lock, std::uint64_t plugGeneration,
                   const std::atomic<bool>* cancelled, bool* stalled) override;
  bool ShapeRepliesLocked(const Answer& answer, std::vector<PendingReply>& replies) override;
  bool RefusesBlockLocked(int index) override;
  bool TookLocked(std::unique_lock<std::mutex>& lock, const DeviceReport& report,
                  const Handling& handling) override;
  Clock::time_point ReplySlotLocked() override;
  void ReplyReadLocked() override;

 private:
  void RecordLocked(const DeviceReport& report, const Handling& handling);
  Fault FaultForLocked(std::uint8_t command) const;

  // Misbehaviour; every field under the keyboard's lock.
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

  // Records.
  std::vector<DeviceReport> received_;
  std::vector<std::uint8_t> commands_;
  std::vector<ReceivedImage> images_;
  std::vector<DeviceName> names_;
  std::vector<std::string> identifications_;
  int checksumErrors_ = 0;
  std::size_t repliesRead_ = 0;
};

}  // namespace quellmark
