// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/TestKeyboard.h"

#include <algorithm>
#include <thread>

#include "device/CommandCodes.h"
#include "device/CommandReport.h"
#include "device/ReplyLayouts.h"

namespace quellmark {
namespace {

// Command codes are 8-bit, 0 to 255, so -1 can share the map with them and never meet a real code.
// That is why faults_ is keyed by int and not by std::uint8_t.
constexpr int kEveryCommand = -1;
// The report ID of a reply made foreign.
constexpr std::uint8_t kForeignReportId = 0x02;
// The status a spoiled answer carries.
constexpr std::uint8_t kStatusZero = 0;

// Brings |record| up to the image the keyboard holds: the bytes it added, or those it dropped
// with a rejected block.
void Follow(TestKeyboard::ReceivedImage& record, const std::vector<std::uint8_t>& bytes,
            bool complete) {
  // Fewer bytes than on record mean that a block was dropped, and the record is cut to the same
  // length. Otherwise only the new tail is copied: with 200 bytes on record and 256 held, the last
  // 56 are appended; with equal sizes, nothing is.
  if (bytes.size() < record.bytes.size()) {
    record.bytes.resize(bytes.size());
  } else {
    record.bytes.insert(record.bytes.end(),
                        bytes.begin() + static_cast<std::ptrdiff_t>(record.bytes.size()),
                        bytes.end());
  }
  // The sums are worked out once, when the image first becomes complete. An image that never gets
  // that far keeps sumsMatched false, whatever its bytes.
  if (complete && !record.complete) {
    record.complete = true;
    record.sumsMatched = ComputeImageSums(record.bytes) == record.headerSums;
  }
}

}  // namespace

// --- Hooks. ---

bool TestKeyboard::AdmitLocked(std::unique_lock<std::mutex>& lock, std::uint64_t plugGeneration,
                               const std::atomic<bool>* cancelled, bool* stalled) {
  // Failing comes before stalling: a keyboard told to do both fails the write at once instead of
  // blocking it.
  if (writesFail_) return false;
  // A caller that passes |stalled| does not want to block here: it gets the flag and a refusal,
  // and the waiting is left to it.
  if (writesStalled_ && stalled) {
    *stalled = true;
    return false;
  }
  if (writesStalled_) {
    const auto isCancelled = [&] { return cancelled != nullptr && cancelled->load(); };
    // The wait gives up the lock, so StallWrites() and an unplug can get in. The condition is
    // looked at again only when StateChanged() is notified, so setting |cancelled| alone does not
    // end the wait.
    StateChanged().wait(lock, [&] { return !writesStalled_ || !PluggedLocked() || isCancelled(); });
    // Time has passed without the lock: the keyboard may have been pulled out, or pulled out and
    // plugged in again, and the write belongs to the generation it began with.
    if (!ReachesLocked(plugGeneration) || isCancelled()) return false;
  }
  if (reportInterval_.count() > 0) {
    // One report per frame: the write completes when its frame has gone out.
    const Clock::time_point slot = std::max(Clock::now(), nextInputSlot_);
    // The slot is claimed before the lock is released, so that two writers never share one. With
    // an interval of 1000 us, two writes at time 0 get the slots 0 and 1000, and the next free one
    // is 2000. After a pause the slot is simply now.
    nextInputSlot_ = slot + reportInterval_;
    // Sleeping with the lock held would keep readers and the test itself out for the whole frame.
    lock.unlock();
    std::this_thread::sleep_until(slot);
    lock.lock();
  }
  return true;
}

// Edits |replies| in place, in a fixed order: extra answers are added first, then silence is
// applied, then the command's fault. The fault therefore also works on the extra answers, which
// are doubled, delayed or dropped with the rest. Returns whether a fault spoiled the answer.
bool TestKeyboard::ShapeRepliesLocked(const Answer& answer, std::vector<PendingReply>& replies) {
  if (answer.to == ReportRole::kImageData && answer.blockStarts && strayAnswerBlock_ &&
      *strayAnswerBlock_ == answer.block) {
    // Good for one block only: a later image with the same block index gets no stray answer unless
    // the test asks again. The flag tells TookLocked() to hold the next report back.
    strayAnswerBlock_.reset();
    strayAnswerQueued_ = true;
    replies.push_back(PendingReply{answer.at, BuildReply(answer.command, kStatusAccepted)});
  }
  if (answer.to == ReportRole::kBlockCheck) {
    if (precedingBlockAnswer_) {
      replies.insert(replies.begin(),
                     PendingReply{answer.at, BuildReply(*precedingBlockAnswer_, kStatusAccepted)});
    }
    // Comes after the insertion above, so a silenced check loses the preceding answer too.
    if (blockChecksSilent_) replies.clear();
  }

  const Fault fault = FaultForLocked(answer.command);
  if (fault == Fault::kNoReply) replies.clear();
  // For a command with a single reply this leaves nothing, the same as kNoReply.
  if (fault == Fault::kLastReplyMissing && !replies.empty()) replies.pop_back();
  // Replies A and B become foreign A, A, foreign B, B. The copy is changed before it is stored, so
  // the genuine reply keeps its own report ID.
  if (fault == Fault::kForeignCopyFirst) {
    std::vector<PendingReply> doubled;
    for (const PendingReply& reply : replies) {
      PendingReply foreign = reply;
      SetByte(foreign.report, kReportIdField, kForeignReportId);
      doubled.push_back(foreign);
      doubled.push_back(reply);
    }
    replies = std::move(doubled);
  }
  // Delays add up over the replies of one answer: with the default of 1000 ms, the first is due
  // 1000 ms after answer.at and the second 2000 ms after it, which keeps them in order.
  Clock::time_point due = answer.at;
  for (PendingReply& reply : replies) {
    if (fault == Fault::kStatusZero) SetByte(reply.report, ReplyLayout::kStatus, kStatusZero);
    if (fault == Fault::kForeignReportId) SetByte(reply.report, kReportIdField, kForeignReportId);
    if (fault == Fault::kLateReply) {
      due += lateReplyDelay_;
      reply.due = due;
    }
  }
  // A foreign copy ahead of the answer spoils nothing: the answer still comes.
  return fault != Fault::kNone && fault != Fault::kForeignCopyFirst;
}

// The index is not used up by a refusal, so sending the same block again is refused as well, until
// ClearFaults().
bool TestKeyboard::RefusesBlockLocked(int index) {
  return rejectedBlock_ && *rejectedBlock_ == index;
}

bool TestKeyboard::TookLocked(std::unique_lock<std::mutex>& lock, const DeviceReport& report,
                              const Handling& handling) {
  // Recorded before anything else, so the report that triggers an unplug is still among the
  // received ones.
  RecordLocked(report, handling);
  if (strayAnswerQueued_) {
    strayAnswerQueued_ = false;
    WakeReadersLocked();
    // Taken, and its reader back with its next read: the answer has reached the program, also
    // when the program writes on another thread than it reads.
    StateChanged().wait(lock, [&] {
      return (!RepliesWaitingLocked() && PendingReadsLocked() > 0) || !PluggedLocked();
    });
  }
  // Counts down with each report taken: UnplugAfterReports(3) goes 2, 1, 0 and unplugs on the
  // third. A count of 0 or less unplugs on the next report.
  if (reportsUntilUnplug_ && --*reportsUntilUnplug_ <= 0) {
    // Cleared before the unplug, so that a keyboard plugged in again does not vanish at its first
    // report.
    reportsUntilUnplug_.reset();
    UnplugLocked();
    return true;
  }
  return false;
}

// With pacing off this is a default time point and not nextOutputSlot_, which may still hold a
// time from an earlier interval.
TestKeyboard::Clock::time_point TestKeyboard::ReplySlotLocked() {
  return reportInterval_.count() > 0 ? nextOutputSlot_ : Clock::time_point{};
}

void TestKeyboard::ReplyReadLocked() {
  ++repliesRead_;
  // Counted from the moment of the read, whereas AdmitLocked() counts from the slot it gave out: a
  // slow reader shifts the following slots.
  if (reportInterval_.count() > 0) nextOutputSlot_ = Clock::now() + reportInterval_;
}

// Every report goes into received_; its role decides which further record it adds to. A data
// report leaves no entry in commands_.
void TestKeyboard::RecordLocked(const DeviceReport& report, const Handling& handling) {
  received_.push_back(report);
  switch (handling.role) {
    case ReportRole::kCommand:
      commands_.push_back(CommandCodeOf(report));
      // A command with a bad checksum is listed in commands_ like the others and counted here on
      // top.
      if (!handling.wellFormed) ++checksumErrors_;
      // An image's record begins with its header, still without bytes; the data reports and block
      // checks that follow fill it in through Follow().
      if (handling.image) {
        ReceivedImage image;
        image.command = handling.image->command;
        image.headerSums = handling.image->headerSums;
        images_.push_back(std::move(image));
      }
      return;
    case ReportRole::kIdentifyData: {
      // Cut to the fixed length of the identification; the rest of the payload is not kept.
      const auto text = DataPayloadOf(report).first(kIdentificationString.size());
      identifications_.emplace_back(text.begin(), text.end());
      return;
    }
    case ReportRole::kNameData: {
      DeviceName name{};
      std::ranges::copy(DataPayloadOf(report).first(name.size()), name.begin());
      names_.push_back(name);
      return;
    }
    case ReportRole::kImageData:
    case ReportRole::kBlockCheck:
      // Block checks come here as well as data, since it is there that a refused block is dropped
      // again. With no image on record there is nothing to update.
      if (!images_.empty()) Follow(images_.back(), handling.image->bytes, handling.image->complete);
      return;
  }
}

TestKeyboard::Fault TestKeyboard::FaultForLocked(std::uint8_t command) const {
  // A command's own entry wins over the one for every command. SetFault(0x02, Fault::kNone) thus
  // exempts 0x02 while all others still misbehave.
  if (auto it = faults_.find(command); it != faults_.end()) return it->second;
  if (auto all = faults_.find(kEveryCommand); all != faults_.end()) return all->second;
  return Fault::kNone;
}

// --- Misbehaviour. ---

void TestKeyboard::SetFault(std::optional<std::uint8_t> command, Fault fault) {
  const auto lock = Lock();
  faults_[command ? int{*command} : kEveryCommand] = fault;
}

// Leaves the late-reply delay, the pacing and stalled or failing writes as they are; each has its
// own setter to undo it.
void TestKeyboard::ClearFaults() {
  const auto lock = Lock();
  faults_.clear();
  rejectedBlock_.reset();
  reportsUntilUnplug_.reset();
  blockChecksSilent_ = false;
  precedingBlockAnswer_.reset();
  strayAnswerBlock_.reset();
}

void TestKeyboard::SetLateReplyDelay(std::chrono::milliseconds delay) {
  const auto lock = Lock();
  lateReplyDelay_ = delay;
}

void TestKeyboard::InjectReport(const DeviceReport& report) {
  const auto lock = Lock();
  QueueUnaskedLocked(report);
}

void TestKeyboard::RejectBlock(int index) {
  const auto lock = Lock();
  rejectedBlock_ = index;
}

void TestKeyboard::UnplugAfterReports(int count) {
  const auto lock = Lock();
  reportsUntilUnplug_ = count;
}

void TestKeyboard::StallWrites(bool stalled) {
  const auto lock = Lock();
  writesStalled_ = stalled;
  // Wakes the writes blocked in AdmitLocked(), which would otherwise not notice that the stall is
  // over.
  StateChanged().notify_all();
}

// Looked at only when a write enters AdmitLocked(): one already blocked by a stall is not failed
// by this.
void TestKeyboard::FailWrites(bool failing) {
  const auto lock = Lock();
  writesFail_ = failing;
}

void TestKeyboard::SetReportInterval(std::chrono::microseconds interval) {
  const auto lock = Lock();
  reportInterval_ = interval;
}

void TestKeyboard::SilenceBlockChecks(bool silent) {
  const auto lock = Lock();
  blockChecksSilent_ = silent;
}

void TestKeyboard::PrecedeBlockAnswers(std::optional<std::uint8_t> type) {
  const auto lock = Lock();
  precedingBlockAnswer_ = type;
}

void TestKeyboard::SendStrayAnswerInBlock(int index) {
  const auto lock = Lock();
  strayAnswerBlock_ = index;
}

// --- Records. ---

std::vector<DeviceReport> TestKeyboard::ReceivedReports() const {
  // The records are handed out as copies made under the lock, so a test can look at them while the
  // program goes on writing.
  const auto lock = Lock();
  return received_;
}

std::vector<std::uint8_t> TestKeyboard::ReceivedCommands() const {
  const auto lock = Lock();
  return commands_;
}

std::vector<TestKeyboard::ReceivedImage> TestKeyboard::ReceivedImages() const {
  const auto lock = Lock();
  return images_;
}

std::vector<DeviceName> TestKeyboard::ReceivedNames() const {
  const auto lock = Lock();
  return names_;
}

std::vector<std::string> TestKeyboard::ReceivedIdentifications() const {
  const auto lock = Lock();
  return identifications_;
}

int TestKeyboard::ChecksumErrors() const {
  const auto lock = Lock();
  return checksumErrors_;
}

int TestKeyboard::OpenConnections() const {
  const auto lock = Lock();
  return OpenConnectionsLocked();
}

bool TestKeyboard::WaitForReports(std::size_t count, std::chrono::milliseconds timeout) const {
  // Not const, unlike the locks above: wait_for() has to release and retake it.
  auto lock = Lock();
  return StateChanged().wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

// Runs on over ClearRecords(), so a test notes the value first and waits for that plus what it
// expects.
std::size_t TestKeyboard::RepliesRead() const {
  const auto lock = Lock();
  return repliesRead_;
}

bool TestKeyboard::WaitForRepliesRead(std::size_t count, std::chrono::milliseconds timeout) const {
  auto lock = Lock();
  return StateChanged().wait_for(lock, timeout,
                                 [&] { return repliesRead_ >= count && PendingReadsLocked() > 0; });
}

bool TestKeyboard::WaitForReaders(int pendingReads, int openConnections,
                                  std::chrono::milliseconds timeout) const {
  auto lock = Lock();
  return StateChanged().wait_for(lock, timeout, [&] {
    return PendingReadsLocked() == pendingReads && OpenConnectionsLocked() == openConnections;
  });
}

// WaitForReports() counts from here again, since it goes by the size of received_. Faults and the
// number of replies read are kept.
void TestKeyboard::ClearRecords() {
  const auto lock = Lock();
  received_.clear();
  commands_.clear();
  images_.clear();
  ResetExchangeLocked();  // the exchange under way had nowhere left to go
  names_.clear();
  identifications_.clear();
  checksumErrors_ = 0;
}

}  // namespace quellmark
