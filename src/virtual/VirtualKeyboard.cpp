// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual/VirtualKeyboard.h"

#include <algorithm>
#include <array>
#include <utility>

#include "device/CommandCodes.h"
#include "device/CommandReport.h"
#include "update/ImageFraming.h"

namespace quellmark {
namespace {

// The status of the answer to a report the keyboard cannot take: a bad checksum, an unknown
// command.
constexpr std::uint8_t kStatusUnknown = 0;

}  // namespace

VirtualKeyboard::VirtualKeyboard() = default;
VirtualKeyboard::~VirtualKeyboard() = default;

// --- The program's side. ---

bool VirtualKeyboard::Receive(const DeviceReport& report, std::uint64_t plugGeneration,
                              const std::atomic<bool>* cancelled, bool* stalled) {
  // One lock covers the whole handling of a report, so reports from several threads are taken one
  // at a time. The order is admit, handle, then TookLocked, which sees the outcome. Returns false
  // when the generation is stale or AdmitLocked refuses; a report the firmware answers with an
  // error status was still taken and gives true.
  std::unique_lock lock(mutex_);
  if (stalled) *stalled = false;
  if (!ReachesLocked(plugGeneration)) return false;
  if (!AdmitLocked(lock, plugGeneration, cancelled, stalled)) return false;
  if (!ReachesLocked(plugGeneration)) return false;  // gone while the hook waited

  const Handling handling = HandleLocked(report);
  const bool unplugged = TookLocked(lock, report, handling);
  changed_.notify_all();
  // The flag is read and cleared under the lock, but readers are woken after it is released, so
  // they do not wake only to block on the mutex.
  const bool wakeReaders = std::exchange(readersToWake_, false);
  lock.unlock();
  if (wakeReaders) replyQueued_.notify_all();
  // Listeners run without mutex_ held, so they can call back into the keyboard.
  if (unplugged) NotifyPlugListeners(false);
  return true;
}

ReadStatus VirtualKeyboard::NextReply(DeviceReport& reply, std::uint64_t plugGeneration,
                                      const std::atomic<bool>& cancelled) {
  std::unique_lock lock(mutex_);
  // Counted and announced so that a subclass waiting on StateChanged can tell when a read is under
  // way; the matching decrement is after the loop, which each outcome leaves by break.
  ++pendingReads_;
  changed_.notify_all();
  ReadStatus status = ReadStatus::kCancelled;
  for (;;) {
    // Each wake-up starts again from here, so spurious ones do no harm. Cancellation is tested
    // first and wins over a reply that is already due.
    if (cancelled.load()) break;
    if (!ReachesLocked(plugGeneration)) {
      status = ReadStatus::kFailed;
      break;
    }
    if (outbox_.empty()) {
      replyQueued_.wait(lock);
      continue;
    }
    // A reply goes out at the later of its own due time and the slot a subclass grants: due at 10
    // ms with a slot at 15 ms, it is read at 15 ms. After the wait the front is looked up again,
    // as an earlier reply may have been queued or the queue cleared.
    const Clock::time_point due = std::max(outbox_.front().due, ReplySlotLocked());
    if (Clock::now() < due) {
      replyQueued_.wait_until(lock, due);
      continue;
    }
    reply = outbox_.front().report;
    outbox_.pop_front();
    ReplyReadLocked();
    status = ReadStatus::kReport;
    break;
  }
  --pendingReads_;
  changed_.notify_all();
  return status;
}

void VirtualKeyboard::WakeReaders() {
  // Callers set their cancel flag without this mutex. Taking it here means a reader has either yet
  // to test the flag or is already waiting, so the notification is not lost between the two.
  std::lock_guard lock(mutex_);
  changed_.notify_all();  // a write a subclass holds, now cancelled
  replyQueued_.notify_all();
}

std::optional<std::uint64_t> VirtualKeyboard::Attach() {
  std::lock_guard lock(mutex_);
  if (!plugged_) return std::nullopt;
  ++openConnections_;
  changed_.notify_all();
  // The caller hands this number back with its later calls, which fail once the keyboard has been
  // unplugged or its connections dropped.
  return plugGeneration_;
}

bool VirtualKeyboard::Reaches(std::uint64_t plugGeneration) const {
  std::lock_guard lock(mutex_);
  return ReachesLocked(plugGeneration);
}

void VirtualKeyboard::Detach() {
  std::lock_guard lock(mutex_);
  // Unplugging leaves the count alone, so a connection must still detach after its plugging has
  // ended.
  --openConnections_;
  changed_.notify_all();
}

// --- The keyboard's firmware. ---

VirtualKeyboard::Handling VirtualKeyboard::HandleLocked(const DeviceReport& report) {
  // Copied because the handlers move expecting_ on to the next report, while the returned Handling
  // must name what this one was. What a report means depends on this state, not on its bytes: a
  // data report is not tested for being a command.
  const ReportRole role = expecting_;
  switch (role) {
    case ReportRole::kCommand:
      return HandleCommandLocked(report);
    case ReportRole::kIdentifyData:
      HandleDataLocked(CodeOf(Command::kIdentify), role);
      break;
    case ReportRole::kNameData:
      HandleDataLocked(CodeOf(Command::kSetDeviceName), role);
      break;
    case ReportRole::kImageData:
      HandleImageDataLocked(report);
      return {role, true, &image_};
    case ReportRole::kBlockCheck:
      HandleBlockCheckLocked(report);
      return {role, true, &image_};
  }
  return {role, true, nullptr};
}

VirtualKeyboard::Handling VirtualKeyboard::HandleCommandLocked(const DeviceReport& report) {
  const std::uint8_t command = CommandCodeOf(report);
  // Built before the command is handled, so replies are timed from the report's arrival.
  const Answer answer = AnswerLocked(ReportRole::kCommand, command);
  if (!IsWellFormedCommand(report)) {
    // A malformed report is answered under the code it carries and changes no state; expecting_
    // stays at kCommand.
    QueueRepliesLocked(answer, {BuildReply(command, kStatusUnknown)});
    return {ReportRole::kCommand, false, nullptr};
  }

  std::vector<DeviceReport> replies;
  const ImageReceipt* image = nullptr;
  switch (static_cast<Command>(command)) {
    case Command::kIdentify:
      replies.push_back(BuildReply(command, kStatusAccepted));
      expecting_ = ReportRole::kIdentifyData;
      break;
    case Command::kReadCounter:
      replies.push_back(BuildCounterReply(clickCount_));
      break;
    case Command::kResetCounter:
      clickCount_ = 0;
      replies.push_back(BuildReply(command, kStatusAccepted));
      break;
    case Command::kClose:
      replies.push_back(BuildReply(command, kStatusAccepted));
      break;
    case Command::kReadiness:
      // The count goes up before the comparison: with notReadyQueries_ at 2, the first two queries
      // give 1 > 2 and 2 > 2, both not ready, and the third gives 3 > 2, ready.
      replies.push_back(BuildReadinessReply(++readinessQueries_ > notReadyQueries_));
      break;
    case Command::kVersions: {
      const std::array<DeviceReport, 2> versionReplies = BuildVersionReplies(versions_);
      replies.assign(versionReplies.begin(), versionReplies.end());
      break;
    }
    case Command::kSetDeviceName:
      replies.push_back(BuildReply(command, kStatusAccepted));
      expecting_ = ReportRole::kNameData;
      break;
    case Command::kBluetoothFirmware:
    case Command::kMainboardFirmware:
    case Command::kLayoutConfig: {
      const std::optional<ImageHeader> header = ParseImageHeader(report);
      // Starts a fresh receipt, dropping the bytes, block position and completion mark of an
      // earlier image.
      image_ = ImageReceipt{};
      image_.command = command;
      image_.length = header->length;
      image_.headerSums = header->sums;
      image = &image_;
      replies.push_back(BuildReply(command, kStatusAccepted));
      // An empty image has no data or block check, so the next report is a command again.
      if (image_.length > 0) expecting_ = ReportRole::kImageData;
      break;
    }
    default:
      replies.push_back(BuildReply(command, kStatusUnknown));
      break;
  }
  // A wrong answer (or none) fails the command for the program, which then sends no data: the
  // next report is a command again.
  if (QueueRepliesLocked(answer, replies)) expecting_ = ReportRole::kCommand;
  return {ReportRole::kCommand, true, image};
}

void VirtualKeyboard::HandleDataLocked(std::uint8_t command, ReportRole role) {
  // One data report completes these commands. Its content is neither checked nor kept, and the
  // answer accepts it.
  expecting_ = ReportRole::kCommand;
  QueueRepliesLocked(AnswerLocked(role, command), {BuildReply(command, kStatusAccepted)});
}

void VirtualKeyboard::HandleImageDataLocked(const DeviceReport& report) {
  Answer answer = AnswerLocked(ReportRole::kImageData, image_.command);
  // Must be worked out before the payload is appended: it is true just for the first data report
  // of a block, when no bytes lie past blockStart yet.
  answer.blockStarts = image_.bytes.size() == image_.blockStart;
  QueueRepliesLocked(answer, {});  // none of its own; a subclass may send one

  const std::size_t blockEnd =
      image_.blockStart + ImageBlockSizeAt(image_.blockStart, image_.length);
  const auto payload = ImageDataPayload(report);
  // Stops at the block's end and leaves the padding out: with blockEnd 100 and 90 bytes held, at
  // most 10 bytes are taken. So the size meets blockEnd exactly and the equality test below can
  // fire.
  const std::size_t take = std::min(payload.size(), blockEnd - image_.bytes.size());
  image_.bytes.insert(image_.bytes.end(), payload.begin(),
                      payload.begin() + static_cast<std::ptrdiff_t>(take));
  if (image_.bytes.size() == blockEnd) expecting_ = ReportRole::kBlockCheck;
}

void VirtualKeyboard::HandleBlockCheckLocked(const DeviceReport& report) {
  // Taken before blockIndex moves on, so the answer names the block being checked and not the next
  // one.
  const Answer answer = AnswerLocked(ReportRole::kBlockCheck, image_.command);
  const std::span<const std::uint8_t> block(image_.bytes.data() + image_.blockStart,
                                            image_.bytes.size() - image_.blockStart);
  // RefusesBlockLocked is asked only when the sums agree, so a subclass is not consulted about a
  // block that fails anyway.
  const bool rejected =
      ComputeImageSums(block) != ParseBlockCheck(report) || RefusesBlockLocked(image_.blockIndex);

  if (rejected) {
    // Cutting back to blockStart keeps the accepted blocks: with blocks of 60 and 40 bytes,
    // rejecting the second leaves 60.
    image_.bytes.resize(image_.blockStart);  // the block is dropped; the program gives up
    expecting_ = ReportRole::kCommand;
  } else if (image_.bytes.size() == image_.length) {
    image_.complete = true;
    expecting_ = ReportRole::kCommand;
  } else {
    image_.blockStart = image_.bytes.size();
    ++image_.blockIndex;
    expecting_ = ReportRole::kImageData;
  }
  QueueRepliesLocked(answer,
                     {BuildReply(image_.command, rejected ? kStatusRejected : kStatusAccepted)});
}

VirtualKeyboard::Answer VirtualKeyboard::AnswerLocked(ReportRole to, std::uint8_t command) const {
  return Answer{to, command, image_.blockIndex, false, Clock::now()};
}

// Gives every reply the answer's time, then lets ShapeRepliesLocked alter the list before it
// enters the outbox, even when the list is empty. The hook's result is passed back, and
// HandleCommandLocked uses it to expect a command instead of data.
bool VirtualKeyboard::QueueRepliesLocked(const Answer& answer,
                                         const std::vector<DeviceReport>& replies) {
  std::vector<PendingReply> pending;
  pending.reserve(replies.size());
  for (const DeviceReport& reply : replies)
    pending.push_back(PendingReply{answer.at, reply});
  const bool spoiled = ShapeRepliesLocked(answer, pending);
  for (const PendingReply& reply : pending) {
    // Keep the queue ordered by due time; equal times keep their order.
    auto at =
        std::upper_bound(outbox_.begin(), outbox_.end(), reply.due,
                         [](Clock::time_point t, const PendingReply& p) { return t < p.due; });
    outbox_.insert(at, reply);
    // Only noted here, since the lock is held; Receive does the waking once it has let go.
    readersToWake_ = true;
  }
  return spoiled;
}

// --- Hooks: the keyboard as it is. ---

bool VirtualKeyboard::AdmitLocked(std::unique_lock<std::mutex>& /*lock*/,
                                  std::uint64_t /*plugGeneration*/,
                                  const std::atomic<bool>* /*cancelled*/, bool* /*stalled*/) {
  // Admits at once. An override is given the lock so that it can wait with it, which is why
  // Receive tests the generation again afterwards.
  return true;
}

bool VirtualKeyboard::ShapeRepliesLocked(const Answer& /*answer*/,
                                         std::vector<PendingReply>& /*replies*/) {
  // False means the replies still stand as a proper answer; true makes a command's follow-up data
  // unexpected.
  return false;
}

bool VirtualKeyboard::RefusesBlockLocked(int /*index*/) {
  return false;
}

bool VirtualKeyboard::TookLocked(std::unique_lock<std::mutex>& /*lock*/,
                                 const DeviceReport& /*report*/, const Handling& /*handling*/) {
  // True tells Receive that the keyboard was unplugged while taking this report, and it then
  // notifies the plug listeners.
  return false;
}

VirtualKeyboard::Clock::time_point VirtualKeyboard::ReplySlotLocked() {
  // The clock's epoch, which leaves each reply's own due time in force in NextReply.
  return {};
}

void VirtualKeyboard::ReplyReadLocked() {}

// --- For a subclass. ---

std::unique_lock<std::mutex> VirtualKeyboard::Lock() const {
  // The methods ending in Locked expect this mutex to be held, and most of them do not take it
  // themselves.
  return std::unique_lock(mutex_);
}

std::condition_variable& VirtualKeyboard::StateChanged() const {
  // Wait on it with the lock from Lock(). It is notified when reports are taken, reads begin or
  // end, connections come or go, and plugging changes.
  return changed_;
}

bool VirtualKeyboard::PluggedLocked() const {
  return plugged_;
}

bool VirtualKeyboard::ReachesLocked(std::uint64_t plugGeneration) const {
  // Being plugged in is not enough: a connection opened at generation 4 stays dead after an unplug
  // and replug, because the generation is then 5.
  return plugged_ && plugGeneration == plugGeneration_;
}

int VirtualKeyboard::OpenConnectionsLocked() const {
  return openConnections_;
}

int VirtualKeyboard::PendingReadsLocked() const {
  return pendingReads_;
}

bool VirtualKeyboard::RepliesWaitingLocked() const {
  return !outbox_.empty();
}

void VirtualKeyboard::ResetExchangeLocked() {
  // Abandons the exchange only: queued replies stay, and so does the image receipt until the next
  // image header replaces it.
  expecting_ = ReportRole::kCommand;
}

void VirtualKeyboard::QueueUnaskedLocked(const DeviceReport& report) {
  outbox_.push_back(PendingReply{Clock::now(), report});
  // Wakes the readers directly, as an unasked report need not be queued during a Receive that
  // would do it.
  replyQueued_.notify_all();
}

void VirtualKeyboard::WakeReadersLocked() {
  // Cleared so that a Receive under way does not wake the same readers a second time.
  readersToWake_ = false;
  replyQueued_.notify_all();
}

// --- State. ---

void VirtualKeyboard::SetClickCount(std::int32_t count) {
  std::lock_guard lock(mutex_);
  clickCount_ = count;
}

void VirtualKeyboard::AddClicks(std::int32_t clicks) {
  std::lock_guard lock(mutex_);
  // Added as unsigned so that overflow wraps instead of being undefined: 2147483647 plus 1 becomes
  // -2147483648.
  clickCount_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(clickCount_) +
                                          static_cast<std::uint32_t>(clicks));
}

std::int32_t VirtualKeyboard::ClickCount() const {
  std::lock_guard lock(mutex_);
  return clickCount_;
}

void VirtualKeyboard::SetNotReadyQueries(int count) {
  std::lock_guard lock(mutex_);
  notReadyQueries_ = count;
  // The count starts over, so the next count queries from now are the ones answered as not ready.
  readinessQueries_ = 0;
}

void VirtualKeyboard::SetVersionRecord(const VersionRecord& record) {
  std::lock_guard lock(mutex_);
  versions_ = record;
}

// --- Plugging. ---

bool VirtualKeyboard::IsPlugged() const {
  std::lock_guard lock(mutex_);
  return plugged_;
}

// Leaves telling the plug listeners to the caller, who must do it after releasing mutex_.
void VirtualKeyboard::UnplugLocked() {
  plugged_ = false;
  // Raised here and not in Plug, so that handles from before fail at once and stay invalid after
  // replugging.
  ++plugGeneration_;
  // Replies meant for the old connection must not reach the next one.
  outbox_.clear();
  expecting_ = ReportRole::kCommand;
  changed_.notify_all();
  replyQueued_.notify_all();  // their reads fail
}

void VirtualKeyboard::Unplug() {
  {
    std::lock_guard lock(mutex_);
    // A second call changes nothing and notifies no one.
    if (!plugged_) return;
    UnplugLocked();
  }
  NotifyPlugListeners(false);
}

void VirtualKeyboard::Plug() {
  {
    std::lock_guard lock(mutex_);
    if (plugged_) return;
    plugged_ = true;
    changed_.notify_all();
  }
  NotifyPlugListeners(true);
}

// Ends the open connections while the keyboard stays plugged in: Attach works again at once with
// the new generation, and plug listeners hear nothing.
void VirtualKeyboard::DropConnections() {
  std::lock_guard lock(mutex_);
  ++plugGeneration_;
  outbox_.clear();
  expecting_ = ReportRole::kCommand;
  changed_.notify_all();
  replyQueued_.notify_all();  // their reads fail
}

int VirtualKeyboard::AddPlugListener(std::function<void(bool)> listener) {
  std::lock_guard lock(listenersMutex_);
  const int id = nextListenerId_++;
  plugListeners_.emplace(id, std::move(listener));
  return id;
}

void VirtualKeyboard::RemovePlugListener(int id) {
  // Waits for a notification under way on another thread, since NotifyPlugListeners holds the same
  // mutex; after this returns, the listener's captures can be destroyed.
  std::lock_guard lock(listenersMutex_);
  plugListeners_.erase(id);
}

void VirtualKeyboard::NotifyPlugListeners(bool plugged) {
  // Held while calling, so that a listener removed by RemovePlugListener is never called after.
  std::lock_guard lock(listenersMutex_);
  for (auto& [id, listener] : plugListeners_)
    listener(plugged);
}

}  // namespace quellmark
