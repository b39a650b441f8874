// SPDX-License-Identifier: GPL-3.0-or-later
#include "virtual/ReplayKeyboard.h"

#include <algorithm>
#include <sstream>

namespace quellmark {
namespace {

// Plays a recording back in place of a keyboard: reports sent by the program are checked against
// it, and the recorded replies and plug events come back in their order. A cursor walks the
// entries; each step of the program passes through ConsumeLocked, which puts what follows it on a
// timeline. NextReply takes replies from the front of that timeline and the clock thread takes
// plug events. mutex_ guards this state, changed_ announces changes, and callbacks run without
// mutex_ held. After the first mismatch no report is accepted and no reply given.
constexpr std::size_t kExchangesShown = 3;
constexpr std::size_t kFirstEntryLine = 2;  // line 1 is the header

std::string SpacedHex(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += ' ';
    text += BytesToHex({byte});
  }
  return text;
}

std::vector<std::uint8_t> Bytes(const DeviceReport& report) {
  return {report.begin(), report.end()};
}

}  // namespace

std::string DescribeMismatch(const ReplayMismatch& mismatch) {
  std::ostringstream text;
  text << "replay: report " << mismatch.reportNumber;
  if (mismatch.line != 0) text << " (line " << mismatch.line << " of the recording)";
  text << " differs from the recording: " << mismatch.reason << "\n";
  text << "  expected: "
       << (mismatch.expected ? SpacedHex(Bytes(*mismatch.expected)) : std::string("nothing"))
       << "\n";
  text << "  sent:     " << SpacedHex(Bytes(mismatch.sent)) << "\n";
  if (mismatch.expected) {
    std::string marks;
    // Each byte takes two characters and a space, so the marks stand under the bytes: if only byte
    // 1 differs, the row is three blanks and "^^".
    for (std::size_t i = 0; i < kReportSize; ++i)
      marks += (i == 0 ? "" : " ") +
               std::string((*mismatch.expected)[i] != mismatch.sent[i] ? "^^" : "  ");
    // When no byte differs, the search gives npos, npos + 1 wraps to 0 and the whole row is
    // erased, so none is printed.
    marks.erase(marks.find_last_not_of(' ') + 1);
    if (!marks.empty()) text << "            " << marks << "\n";
  }
  if (mismatch.lastExchanges.empty()) {
    text << "  (no exchange before it)\n";
  } else {
    text << "  the last exchanges before it:\n";
    for (const ReplayExchange& exchange : mismatch.lastExchanges) {
      text << "    report " << exchange.reportNumber << " sent " << SpacedHex(Bytes(exchange.sent))
           << "\n";
      if (exchange.replies.empty()) text << "      no reply\n";
      for (const std::vector<std::uint8_t>& reply : exchange.replies)
        text << "      reply  " << SpacedHex(reply) << "\n";
    }
  }
  return text.str();
}

// roles_ must read the member recording_, as the parameter has been moved from by then. The thread
// starts inside the initializer list, so clock_ has to be declared after everything ClockThread
// uses.
ReplayKeyboard::ReplayKeyboard(Recording recording, bool fast)
    : recording_(std::move(recording)),
      roles_(ClassifySentReports(recording_.entries)),
      fast_(fast),
      plugged_(recording_.header.device.has_value()),
      path_(recording_.header.device ? recording_.header.device->path : std::string()),
      clock_([this] { ClockThread(); }) {}

ReplayKeyboard::~ReplayKeyboard() {
  {
    // Setting the flag under the lock keeps it from slipping in between the clock thread's test
    // and its wait, which would leave join() waiting.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  clock_.join();
}

bool ReplayKeyboard::IsProgramSide(std::size_t index) const {
  const RecordedKind kind = recording_.entries[index].kind;
  return kind == RecordedKind::kSent || kind == RecordedKind::kOpen || kind == RecordedKind::kClose;
}

// Needs mutex_ held and the cursor on a step of the program. It takes that step and schedules the
// entries up to the next one.
void ReplayKeyboard::ConsumeLocked() {
  const std::vector<RecordedEntry>& entries = recording_.entries;
  const RecordedEntry& anchor = entries[cursor_++];
  if (anchor.kind == RecordedKind::kOpen) {
    path_ = anchor.path;
    ++opensConsumed_;
  } else if (anchor.kind == RecordedKind::kClose) {
    ++closesConsumed_;
  }
  const Clock::time_point now = Clock::now();
  for (; cursor_ < entries.size() && !IsProgramSide(cursor_); ++cursor_) {
    if (entries[cursor_].kind == RecordedKind::kWriteFailed) continue;  // Receive's business
    // Times count from the step just taken: with the step at 1000 and a reply at 3500
    // microseconds, the reply is due 2500 microseconds from now.
    const auto delay = std::chrono::microseconds(entries[cursor_].micros - anchor.micros);
    timeline_.push_back(Due{fast_ ? now : now + delay, cursor_});
  }
  changed_.notify_all();
  // A closing recorded after a report may have come before it this time: the replies behind it
  // are due now.
  CatchUpLocked();
}

// Takes a recorded opening or closing that the program has already made. If Receive has passed one
// before the program made it, the consumed count is ahead, and the late step is not mistaken for a
// later entry. It and ConsumeLocked call each other, but each round moves the cursor on, so this
// ends.
bool ReplayKeyboard::CatchUpLocked() {
  if (cursor_ >= recording_.entries.size()) return false;
  const RecordedKind kind = recording_.entries[cursor_].kind;
  const bool made = (kind == RecordedKind::kOpen && opensMade_ > opensConsumed_) ||
                    (kind == RecordedKind::kClose && closesMade_ > closesConsumed_);
  if (made) ConsumeLocked();
  return made;
}

std::optional<HidInterfaceInfo> ReplayKeyboard::Listed() const {
  std::lock_guard lock(mutex_);
  if (mismatch_ || !plugged_ || !recording_.header.device) return std::nullopt;
  const RecordedDevice& device = *recording_.header.device;
  return HidInterfaceInfo{path_,
                          device.vendorId,
                          device.productId,
                          device.releaseNumber,
                          device.usagePage,
                          device.interfaceNumber};
}

std::optional<std::uint64_t> ReplayKeyboard::Attach() {
  std::lock_guard lock(mutex_);
  if (mismatch_ || !plugged_) return std::nullopt;
  ++opensMade_;
  CatchUpLocked();
  // The caller passes this number back with its later calls. A pull-out raises it, so an old
  // connection stays dead even after the keyboard returns.
  return plugGeneration_;
}

void ReplayKeyboard::Detach() {
  std::lock_guard lock(mutex_);
  // Replies are kept: the program may already have opened its next connection, and the link
  // drops what answers none of its exchanges.
  ++closesMade_;
  CatchUpLocked();
  changed_.notify_all();
}

bool ReplayKeyboard::Receive(const DeviceReport& report, std::uint64_t plugGeneration) {
  std::unique_lock lock(mutex_);
  const std::vector<RecordedEntry>& entries = recording_.entries;
  if (mismatch_) return false;
  if (!plugged_ || plugGeneration != plugGeneration_) {
    // A write that raced the pull-out failed in the recording too.
    if (cursor_ + 1 < entries.size() && entries[cursor_].kind == RecordedKind::kSent &&
        entries[cursor_ + 1].kind == RecordedKind::kWriteFailed &&
        std::equal(report.begin(), report.end(), entries[cursor_].bytes.begin())) {
      // Without this the cursor would stay on a report the program has already tried to send, and
      // the next one would be compared with it.
      ++sentCount_;
      ConsumeLocked();
    }
    return false;
  }
  // Opening and closing are the program's own steps; a replay does not insist on their order.
  while (cursor_ < entries.size() && entries[cursor_].kind != RecordedKind::kSent) {
    if (IsProgramSide(cursor_)) {
      ConsumeLocked();
    } else {
      // ConsumeLocked stops only on a step of the program or at the end, so this passes just the
      // entries that precede the first such step.
      ++cursor_;
    }
  }
  // Counted before the check, so that a mismatch carries the number of the report that caused it.
  ++sentCount_;
  if (cursor_ >= entries.size()) {
    MismatchLocked(report, std::nullopt, "the recording holds no further report");
  } else {
    DeviceReport expected{};
    // Exactly kReportSize bytes are copied, so a sent entry must hold at least that many.
    std::copy_n(entries[cursor_].bytes.begin(), kReportSize, expected.begin());
    if (auto reason = comparator_.Check(roles_[cursor_], expected, report)) {
      MismatchLocked(report, cursor_, std::move(*reason));
    }
  }
  if (mismatch_) {
    // Copies are taken under the lock and used after it is released, so the callback and the
    // listeners may call methods that take mutex_. To the listeners, a mismatch looks like a
    // pull-out.
    const ReplayMismatch mismatch = *mismatch_;
    auto callback = onMismatch_;
    const std::string path = path_;
    changed_.notify_all();
    lock.unlock();
    if (callback) callback(mismatch);
    NotifyPlug(false, path);
    return false;
  }
  history_.push_back(ReplayExchange{sentCount_, report, {}});
  if (history_.size() > kExchangesShown) history_.pop_front();
  // Looked up before ConsumeLocked, which moves the cursor past the failure mark.
  const bool failed =
      cursor_ + 1 < entries.size() && entries[cursor_ + 1].kind == RecordedKind::kWriteFailed;
  ConsumeLocked();
  return !failed;
}

void ReplayKeyboard::MismatchLocked(const DeviceReport& sent, std::optional<std::size_t> entry,
                                    std::string reason) {
  ReplayMismatch mismatch;
  mismatch.reportNumber = sentCount_;
  mismatch.sent = sent;
  mismatch.reason = std::move(reason);
  if (entry) {
    mismatch.line = *entry + kFirstEntryLine;
    DeviceReport expected{};
    std::copy_n(recording_.entries[*entry].bytes.begin(), kReportSize, expected.begin());
    mismatch.expected = expected;
  }
  mismatch.lastExchanges.assign(history_.begin(), history_.end());
  mismatch_ = std::move(mismatch);
}

// Blocks until a reply is due, the wait is cancelled or the connection is lost. Every wake-up
// starts again from the top, because any of these may have changed meanwhile.
ReadStatus ReplayKeyboard::NextReply(DeviceReport& reply, std::size_t& count,
                                     std::uint64_t plugGeneration,
                                     const std::atomic<bool>& cancelled) {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (cancelled.load()) return ReadStatus::kCancelled;
    if (mismatch_ || !plugged_ || plugGeneration != plugGeneration_) return ReadStatus::kFailed;
    // Only the front counts: a plug event there holds back the replies behind it until the clock
    // thread has taken it.
    if (!timeline_.empty() &&
        recording_.entries[timeline_.front().entry].kind == RecordedKind::kReceived) {
      const Due due = timeline_.front();
      if (Clock::now() < due.at) {
        changed_.wait_until(lock, due.at);
        continue;
      }
      timeline_.pop_front();
      const std::vector<std::uint8_t>& bytes = recording_.entries[due.entry].bytes;
      // A recorded reply may be shorter than a report: the rest stays zero and the count tells the
      // real length. It must not be longer.
      reply = {};
      std::copy(bytes.begin(), bytes.end(), reply.begin());
      count = bytes.size();
      // A reply is listed under the newest report at the time it is read, which need not be the
      // one it answered in the recording.
      if (!history_.empty()) history_.back().replies.push_back(bytes);
      changed_.notify_all();  // a plug event behind it may be due
      return ReadStatus::kReport;
    }
    changed_.wait(lock);
  }
}

// Set the cancel flag before calling this. Taking mutex_ keeps the wake-up from falling between a
// reader's test of the flag and its wait.
void ReplayKeyboard::WakeReaders() {
  std::lock_guard lock(mutex_);
  changed_.notify_all();
}

bool ReplayKeyboard::Reaches(std::uint64_t plugGeneration) const {
  std::lock_guard lock(mutex_);
  return !mismatch_ && plugged_ && plugGeneration == plugGeneration_;
}

void ReplayKeyboard::ClockThread() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_) return;
    // A reply at the front is left for NextReply, so a plug event behind it waits until that reply
    // has been read, even past its due time.
    if (timeline_.empty() ||
        recording_.entries[timeline_.front().entry].kind == RecordedKind::kReceived) {
      changed_.wait(lock);
      continue;
    }
    const Due due = timeline_.front();
    if (Clock::now() < due.at) {
      changed_.wait_until(lock, due.at);
      continue;
    }
    timeline_.pop_front();
    const bool plugged = recording_.entries[due.entry].kind == RecordedKind::kReplug;
    // An event that matches the present state changes nothing and is not announced.
    if (plugged_ == plugged) continue;
    plugged_ = plugged;
    if (!plugged) {
      ++plugGeneration_;
    } else {
      // It comes back where the program opens it next.
      for (std::size_t i = cursor_; i < recording_.entries.size(); ++i) {
        if (recording_.entries[i].kind != RecordedKind::kOpen) continue;
        path_ = recording_.entries[i].path;
        break;
      }
    }
    changed_.notify_all();
    const std::string path = path_;
    // Listeners run unlocked so that they can call Listed or Attach. The timeline may change
    // meanwhile, so the loop looks at it afresh.
    lock.unlock();
    NotifyPlug(plugged, path);
    lock.lock();
  }
}

std::optional<ReplayMismatch> ReplayKeyboard::Mismatch() const {
  std::lock_guard lock(mutex_);
  return mismatch_;
}

// Empty after a mismatch, which has its own description, and when no sent entry remains. With 5
// reports sent and 2 left, it says 2 more and names report 6 as the next.
std::string ReplayKeyboard::Unfinished() const {
  std::lock_guard lock(mutex_);
  if (mismatch_) return {};
  const std::vector<RecordedEntry>& entries = recording_.entries;
  std::size_t missing = 0;
  std::optional<std::size_t> next;
  for (std::size_t i = cursor_; i < entries.size(); ++i) {
    if (entries[i].kind != RecordedKind::kSent) continue;
    if (!next) next = i;
    ++missing;
  }
  if (missing == 0) return {};
  std::ostringstream text;
  text << "replay: the program sent " << sentCount_ << " reports, but the recording holds "
       << missing << " more; the next, report " << sentCount_ + 1 << " (line "
       << *next + kFirstEntryLine << "): " << SpacedHex(entries[*next].bytes) << "\n";
  return text.str();
}

// The callback runs on the thread that called Receive with the differing report.
void ReplayKeyboard::OnMismatch(std::function<void(const ReplayMismatch&)> callback) {
  std::lock_guard lock(mutex_);
  onMismatch_ = std::move(callback);
}

int ReplayKeyboard::AddPlugListener(std::function<void(bool, const std::string&)> listener) {
  std::lock_guard lock(listenersMutex_);
  const int id = nextListenerId_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void ReplayKeyboard::RemovePlugListener(int id) {
  std::lock_guard lock(listenersMutex_);
  listeners_.erase(id);
}

// The listeners' lock is held during the calls, so a removal from another thread waits for them
// and the listener is not called afterwards. A listener must not remove itself from inside its
// call, as the loop is still walking the map.
void ReplayKeyboard::NotifyPlug(bool plugged, const std::string& path) {
  std::lock_guard lock(listenersMutex_);
  for (auto& [id, listener] : listeners_)
    listener(plugged, path);
}

}  // namespace quellmark
