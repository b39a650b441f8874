// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual/VirtualKeyboard.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "device/CommandCodes.h"
#include "device/CommandReport.h"
#include "update/ImageFraming.h"

namespace quellmark {
namespace {

constexpr int kEveryCommand = -1;
// The report ID of a reply made foreign.
constexpr std::uint8_t kForeignReportId = 0x02;
// The status of the answer to a report the keyboard cannot take: a bad checksum, an unknown
// command.
constexpr std::uint8_t kStatusUnknown = 0;

}  // namespace

VirtualKeyboard::VirtualKeyboard() = default;

// --- The program's side. ---

bool VirtualKeyboard::Receive(const DeviceReport& report, std::uint64_t plugGeneration,
                              const std::atomic<bool>* cancelled, bool* stalled) {
  std::unique_lock lock(mutex_);
  if (stalled) *stalled = false;
  if (!plugged_ || plugGeneration != plugGeneration_ || writesFail_) return false;

  if (writesStalled_ && stalled) {
    *stalled = true;
    return false;
  }
  if (writesStalled_) {
    const auto isCancelled = [&] { return cancelled != nullptr && cancelled->load(); };
    changed_.wait(lock, [&] { return !writesStalled_ || !plugged_ || isCancelled(); });
    if (!plugged_ || plugGeneration != plugGeneration_ || isCancelled()) return false;
  }

  if (reportInterval_.count() > 0) {
    // One report per frame: the write completes when its frame has gone out.
    const Clock::time_point slot = std::max(Clock::now(), nextInputSlot_);
    nextInputSlot_ = slot + reportInterval_;
    lock.unlock();
    std::this_thread::sleep_until(slot);
    lock.lock();
    if (!plugged_ || plugGeneration != plugGeneration_) return false;
  }

  received_.push_back(report);
  std::vector<DeviceReport> replies;
  HandleLocked(report, replies);
  if (strayAnswerQueued_) {
    strayAnswerQueued_ = false;
    readersToWake_ = false;
    replyQueued_.notify_all();
    // Taken, and its reader back with its next read: the answer has reached the program, also
    // when the program writes on another thread than it reads.
    changed_.wait(lock, [&] { return (outbox_.empty() && pendingReads_ > 0) || !plugged_; });
  }

  bool unplugNow = false;
  if (reportsUntilUnplug_ && --*reportsUntilUnplug_ <= 0) {
    reportsUntilUnplug_.reset();
    UnplugLocked();
    unplugNow = true;
  }
  changed_.notify_all();
  const bool wakeReaders = std::exchange(readersToWake_, false);
  lock.unlock();
  if (wakeReaders) replyQueued_.notify_all();
  if (unplugNow) NotifyPlugListeners(false);
  return true;
}

ReadStatus VirtualKeyboard::NextReply(DeviceReport& reply, std::uint64_t plugGeneration,
                                      const std::atomic<bool>& cancelled) {
  std::unique_lock lock(mutex_);
  ++pendingReads_;
  changed_.notify_all();
  ReadStatus status = ReadStatus::kCancelled;
  for (;;) {
    if (cancelled.load()) break;
    if (!plugged_ || plugGeneration != plugGeneration_) {
      status = ReadStatus::kFailed;
      break;
    }
    if (outbox_.empty()) {
      replyQueued_.wait(lock);
      continue;
    }
    Clock::time_point due = outbox_.front().due;
    if (reportInterval_.count() > 0) due = std::max(due, nextOutputSlot_);
    if (Clock::now() < due) {
      replyQueued_.wait_until(lock, due);
      continue;
    }
    reply = outbox_.front().report;
    outbox_.pop_front();
    if (reportInterval_.count() > 0) nextOutputSlot_ = Clock::now() + reportInterval_;
    status = ReadStatus::kReport;
    ++repliesRead_;
    break;
  }
  --pendingReads_;
  changed_.notify_all();
  return status;
}

void VirtualKeyboard::WakeReaders() {
  std::lock_guard lock(mutex_);
  changed_.notify_all();  // a stalled write that was cancelled
  replyQueued_.notify_all();
}

std::optional<std::uint64_t> VirtualKeyboard::Attach() {
  std::lock_guard lock(mutex_);
  if (!plugged_) return std::nullopt;
  ++openConnections_;
  changed_.notify_all();
  return plugGeneration_;
}

bool VirtualKeyboard::Reaches(std::uint64_t plugGeneration) const {
  std::lock_guard lock(mutex_);
  return plugged_ && plugGeneration == plugGeneration_;
}

void VirtualKeyboard::Detach() {
  std::lock_guard lock(mutex_);
  --openConnections_;
  changed_.notify_all();
}

// --- The keyboard's firmware. ---

void VirtualKeyboard::HandleLocked(const DeviceReport& report, std::vector<DeviceReport>& replies) {
  switch (expecting_) {
    case Expecting::kCommand:
      HandleCommandLocked(report, replies);
      return;
    case Expecting::kIdentifyData: {
      expecting_ = Expecting::kCommand;
      const auto text = DataPayloadOf(report).first(kIdentificationString.size());
      identifications_.emplace_back(text.begin(), text.end());
      replies.push_back(BuildReply(CodeOf(Command::kIdentify), kStatusAccepted));
      QueueRepliesLocked(CodeOf(Command::kIdentify), replies);
      return;
    }
    case Expecting::kNameData: {
      expecting_ = Expecting::kCommand;
      DeviceName name{};
      std::ranges::copy(DataPayloadOf(report).first(name.size()), name.begin());
      names_.push_back(name);
      replies.push_back(BuildReply(CodeOf(Command::kSetDeviceName), kStatusAccepted));
      QueueRepliesLocked(CodeOf(Command::kSetDeviceName), replies);
      return;
    }
    case Expecting::kImageData:
      HandleImageDataLocked(report, replies);
      return;
    case Expecting::kBlockCheck:
      HandleBlockCheckLocked(report, replies);
      return;
  }
}

void VirtualKeyboard::HandleCommandLocked(const DeviceReport& report,
                                          std::vector<DeviceReport>& replies) {
  const std::uint8_t command = CommandCodeOf(report);
  commands_.push_back(command);
  if (!IsWellFormedCommand(report)) {
    ++checksumErrors_;
    replies.push_back(BuildReply(command, kStatusUnknown));
    QueueRepliesLocked(command, replies);
    return;
  }

  switch (static_cast<Command>(command)) {
    case Command::kIdentify:
      replies.push_back(BuildReply(command, kStatusAccepted));
      expecting_ = Expecting::kIdentifyData;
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
      replies.push_back(BuildReadinessReply(++readinessQueries_ > notReadyQueries_));
      break;
    case Command::kVersions: {
      const std::array<DeviceReport, 2> versionReplies = BuildVersionReplies(versions_);
      replies.insert(replies.end(), versionReplies.begin(), versionReplies.end());
      break;
    }
    case Command::kSetDeviceName:
      replies.push_back(BuildReply(command, kStatusAccepted));
      expecting_ = Expecting::kNameData;
      break;
    case Command::kBluetoothFirmware:
    case Command::kMainboardFirmware:
    case Command::kLayoutConfig: {
      const std::optional<ImageHeader> header = ParseImageHeader(report);
      ReceivedImage image;
      image.command = command;
      image.headerSums = header->sums;
      image_ = ImageInProgress{header->length, 0, 0};
      images_.push_back(std::move(image));
      replies.push_back(BuildReply(command, kStatusAccepted));
      if (image_.length > 0) expecting_ = Expecting::kImageData;
      break;
    }
    default:
      replies.push_back(BuildReply(command, kStatusUnknown));
      break;
  }
  // A wrong answer (or none) fails the command for the program, which then sends no data: the
  // next report is a command again.
  if (FaultForLocked(command) != Fault::kNone) expecting_ = Expecting::kCommand;
  QueueRepliesLocked(command, replies);
}

void VirtualKeyboard::HandleImageDataLocked(const DeviceReport& report,
                                            std::vector<DeviceReport>& replies) {
  ReceivedImage& image = images_.back();
  if (strayAnswerBlock_ && *strayAnswerBlock_ == image_.blockIndex &&
      image.bytes.size() == image_.blockStart) {
    strayAnswerBlock_.reset();
    strayAnswerQueued_ = true;
    replies.push_back(BuildReply(image.command, kStatusAccepted));
    QueueRepliesLocked(image.command, replies);
  }
  const std::size_t blockEnd =
      image_.blockStart + ImageBlockSizeAt(image_.blockStart, image_.length);
  const auto payload = ImageDataPayload(report);
  const std::size_t take = std::min(payload.size(), blockEnd - image.bytes.size());
  image.bytes.insert(image.bytes.end(), payload.begin(),
                     payload.begin() + static_cast<std::ptrdiff_t>(take));
  if (image.bytes.size() == blockEnd) expecting_ = Expecting::kBlockCheck;
}

void VirtualKeyboard::HandleBlockCheckLocked(const DeviceReport& report,
                                             std::vector<DeviceReport>& replies) {
  ReceivedImage& image = images_.back();
  const std::span<const std::uint8_t> block(image.bytes.data() + image_.blockStart,
                                            image.bytes.size() - image_.blockStart);
  const ImageSums expected = ComputeImageSums(block);
  const ImageSums announced = ParseBlockCheck(report);
  const bool rejected =
      expected != announced || (rejectedBlock_ && *rejectedBlock_ == image_.blockIndex);

  if (precedingBlockAnswer_) replies.push_back(BuildReply(*precedingBlockAnswer_, kStatusAccepted));
  replies.push_back(BuildReply(image.command, rejected ? kStatusRejected : kStatusAccepted));
  if (blockChecksSilent_) replies.clear();
  if (rejected) {
    image.bytes.resize(image_.blockStart);  // the block is dropped; the program gives up
    expecting_ = Expecting::kCommand;
  } else if (image.bytes.size() == image_.length) {
    image.complete = true;
    image.sumsMatched = ComputeImageSums(image.bytes) == image.headerSums;
    expecting_ = Expecting::kCommand;
  } else {
    image_.blockStart = image.bytes.size();
    ++image_.blockIndex;
    expecting_ = Expecting::kImageData;
  }
  QueueRepliesLocked(image.command, replies);
}

VirtualKeyboard::Fault VirtualKeyboard::FaultForLocked(std::uint8_t command) const {
  if (auto it = faults_.find(command); it != faults_.end()) return it->second;
  if (auto all = faults_.find(kEveryCommand); all != faults_.end()) return all->second;
  return Fault::kNone;
}

void VirtualKeyboard::QueueRepliesLocked(std::uint8_t command, std::vector<DeviceReport>& replies) {
  const Fault fault = FaultForLocked(command);
  if (fault == Fault::kNoReply) {
    replies.clear();
    return;
  }
  if (fault == Fault::kLastReplyMissing && !replies.empty()) replies.pop_back();
  Clock::time_point due = Clock::now();
  for (DeviceReport& reply : replies) {
    if (fault == Fault::kStatusZero) SetByte(reply, ReplyLayout::kStatus, kStatusUnknown);
    if (fault == Fault::kForeignReportId) SetByte(reply, kReportIdField, kForeignReportId);
    if (fault == Fault::kLateReply) due += lateReplyDelay_;
    // Keep the queue ordered by due time; equal times keep their order.
    auto at =
        std::upper_bound(outbox_.begin(), outbox_.end(), due,
                         [](Clock::time_point t, const PendingReply& p) { return t < p.due; });
    outbox_.insert(at, PendingReply{due, reply});
    readersToWake_ = true;
  }
  replies.clear();
}

// --- State. ---

void VirtualKeyboard::SetClickCount(std::int32_t count) {
  std::lock_guard lock(mutex_);
  clickCount_ = count;
}

void VirtualKeyboard::AddClicks(std::int32_t clicks) {
  std::lock_guard lock(mutex_);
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

void VirtualKeyboard::UnplugLocked() {
  plugged_ = false;
  ++plugGeneration_;
  outbox_.clear();
  expecting_ = Expecting::kCommand;
  changed_.notify_all();
  replyQueued_.notify_all();  // their reads fail
}

void VirtualKeyboard::Unplug() {
  {
    std::lock_guard lock(mutex_);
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

void VirtualKeyboard::DropConnections() {
  std::lock_guard lock(mutex_);
  ++plugGeneration_;
  outbox_.clear();
  expecting_ = Expecting::kCommand;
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
  std::lock_guard lock(listenersMutex_);
  plugListeners_.erase(id);
}

void VirtualKeyboard::NotifyPlugListeners(bool plugged) {
  // Held while calling, so that a listener removed by RemovePlugListener is never called after.
  std::lock_guard lock(listenersMutex_);
  for (auto& [id, listener] : plugListeners_)
    listener(plugged);
}

// --- Misbehaviour. ---

void VirtualKeyboard::SetFault(std::optional<std::uint8_t> command, Fault fault) {
  std::lock_guard lock(mutex_);
  faults_[command ? int{*command} : kEveryCommand] = fault;
}

void VirtualKeyboard::ClearFaults() {
  std::lock_guard lock(mutex_);
  faults_.clear();
  rejectedBlock_.reset();
  reportsUntilUnplug_.reset();
  blockChecksSilent_ = false;
  precedingBlockAnswer_.reset();
  strayAnswerBlock_.reset();
}

void VirtualKeyboard::SetLateReplyDelay(std::chrono::milliseconds delay) {
  std::lock_guard lock(mutex_);
  lateReplyDelay_ = delay;
}

void VirtualKeyboard::InjectReport(const DeviceReport& report) {
  std::lock_guard lock(mutex_);
  outbox_.push_back(PendingReply{Clock::now(), report});
  replyQueued_.notify_all();
}

void VirtualKeyboard::RejectBlock(int index) {
  std::lock_guard lock(mutex_);
  rejectedBlock_ = index;
}

void VirtualKeyboard::UnplugAfterReports(int count) {
  std::lock_guard lock(mutex_);
  reportsUntilUnplug_ = count;
}

void VirtualKeyboard::StallWrites(bool stalled) {
  std::lock_guard lock(mutex_);
  writesStalled_ = stalled;
  changed_.notify_all();
}

void VirtualKeyboard::FailWrites(bool failing) {
  std::lock_guard lock(mutex_);
  writesFail_ = failing;
}

void VirtualKeyboard::SetReportInterval(std::chrono::microseconds interval) {
  std::lock_guard lock(mutex_);
  reportInterval_ = interval;
}

void VirtualKeyboard::SilenceBlockChecks(bool silent) {
  std::lock_guard lock(mutex_);
  blockChecksSilent_ = silent;
}

void VirtualKeyboard::PrecedeBlockAnswers(std::optional<std::uint8_t> type) {
  std::lock_guard lock(mutex_);
  precedingBlockAnswer_ = type;
}

void VirtualKeyboard::SendStrayAnswerInBlock(int index) {
  std::lock_guard lock(mutex_);
  strayAnswerBlock_ = index;
}

// --- Records. ---

std::vector<DeviceReport> VirtualKeyboard::ReceivedReports() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<std::uint8_t> VirtualKeyboard::ReceivedCommands() const {
  std::lock_guard lock(mutex_);
  return commands_;
}

std::vector<VirtualKeyboard::ReceivedImage> VirtualKeyboard::ReceivedImages() const {
  std::lock_guard lock(mutex_);
  return images_;
}

std::vector<DeviceName> VirtualKeyboard::ReceivedNames() const {
  std::lock_guard lock(mutex_);
  return names_;
}

std::vector<std::string> VirtualKeyboard::ReceivedIdentifications() const {
  std::lock_guard lock(mutex_);
  return identifications_;
}

int VirtualKeyboard::ChecksumErrors() const {
  std::lock_guard lock(mutex_);
  return checksumErrors_;
}

int VirtualKeyboard::OpenConnections() const {
  std::lock_guard lock(mutex_);
  return openConnections_;
}

bool VirtualKeyboard::WaitForReports(std::size_t count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] { return received_.size() >= count; });
}

std::size_t VirtualKeyboard::RepliesRead() const {
  std::lock_guard lock(mutex_);
  return repliesRead_;
}

bool VirtualKeyboard::WaitForRepliesRead(std::size_t count,
                                         std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout,
                           [&] { return repliesRead_ >= count && pendingReads_ > 0; });
}

bool VirtualKeyboard::WaitForReaders(int pendingReads, int openConnections,
                                     std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return changed_.wait_for(lock, timeout, [&] {
    return pendingReads_ == pendingReads && openConnections_ == openConnections;
  });
}

void VirtualKeyboard::ClearRecords() {
  std::lock_guard lock(mutex_);
  received_.clear();
  commands_.clear();
  images_.clear();
  expecting_ = Expecting::kCommand;  // the exchange under way had nowhere left to go
  names_.clear();
  identifications_.clear();
  checksumErrors_ = 0;
}

}  // namespace quellmark
