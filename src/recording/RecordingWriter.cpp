// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RecordingWriter.h"

#include <stdio.h>  // rename
#include <unistd.h>

#include <QString>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "device/DeviceLog.h"
#include "util/FileReplacement.h"
#include "util/OwnTemporaryFile.h"

namespace quellmark {
namespace {

// Enough lines to be worth a write of their own before the flush interval is up.
constexpr std::size_t kBatch = 512;

std::string SystemMessage(int error) {
  return std::generic_category().message(error);
}

}  // namespace

Result<std::unique_ptr<RecordingWriter>> RecordingWriter::Create(
    const std::string& path, std::string program, std::string programVersion,
    std::chrono::milliseconds flushInterval) {
  const auto fail = [](const std::string& reason) -> Result<std::unique_ptr<RecordingWriter>> {
    return Failed{reason};
  };
  // As the other files this program writes: never through a link, and only in place of a
  // regular file of the user's. The recording is written as it happens into a fresh file, which
  // takes the name, replacing the old one whole, only once it is complete (Close).
  const Result<ReplacementTarget> place = CheckReplacementTarget(path, LinkHandling::kRefuse);
  if (!place) return fail(place.error());
  const std::filesystem::path target(path);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  const std::string base = target.filename().string();
  RemoveStaleOwnTemporaryFiles(folder, base);
  const Result<OwnTemporaryFile> file = CreateOwnTemporaryFile(folder, base, 0666);
  if (!file) return fail(file.error());
  const auto drop = [&] {
    ::close(file->fd);
    ::unlink(file->path.c_str());
  };
  if (place->existing) {
    if (const Status taken = TakePermissionsOf(file->fd, *place->existing); !taken) {
      drop();
      return fail(taken.error());
    }
  }
  RecordingHeader header;
  header.program = std::move(program);
  header.programVersion = std::move(programVersion);
  return std::unique_ptr<RecordingWriter>(
      new RecordingWriter(file->fd, file->path, target, std::move(header), flushInterval));
}

RecordingWriter::RecordingWriter(int fd, std::filesystem::path temporary,
                                 std::filesystem::path target, RecordingHeader header,
                                 std::chrono::milliseconds flushInterval)
    : fd_(fd),
      temporary_(std::move(temporary)),
      target_(std::move(target)),
      start_(Clock::now()),
      flushInterval_(flushInterval),
      header_(std::move(header)),
      thread_([this] { WriterThread(); }) {}

RecordingWriter::~RecordingWriter() {
  Close();
}

std::string RecordingWriter::Close() {
  {
    std::lock_guard lock(mutex_);
    closing_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  if (!closed_) {
    closed_ = true;
    // A full disk may only say so when the data reaches it.
    const auto keepFirst = [this](const std::string& reason) {
      std::lock_guard lock(mutex_);
      if (error_.empty()) error_ = reason;
    };
    if (error().empty() && ::fsync(fd_) != 0) keepFirst(SystemMessage(errno));
    if (::close(fd_) != 0) keepFirst(SystemMessage(errno));
    // Only a whole recording takes the name; an incomplete one leaves the file that was there.
    if (error().empty() && ::rename(temporary_.c_str(), target_.c_str()) != 0)
      keepFirst(SystemMessage(errno));
    if (!error().empty()) ::unlink(temporary_.c_str());
  }
  return error();
}

bool RecordingWriter::WaitForWritten(std::chrono::milliseconds timeout) {
  std::unique_lock lock(mutex_);
  return written_.wait_for(lock, timeout, [&] { return queue_.empty() && !writing_; });
}

std::string RecordingWriter::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

std::uint64_t RecordingWriter::NowMicrosLocked() const {
  // Taken under the lock, so that times never go backwards from one line to the next.
  return static_cast<std::uint64_t>(
      std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count());
}

void RecordingWriter::PushLocked(Event event) {
  event.micros = NowMicrosLocked();
  queue_.push_back(std::move(event));
  // The first event of a batch wakes the writer, which then gathers for the flush interval;
  // the events in between cost the exchange no thread switch.
  if (queue_.size() == 1 || queue_.size() == kBatch) wake_.notify_one();
}

void RecordingWriter::SetDevice(const RecordedDevice& device) {
  std::lock_guard lock(mutex_);
  if (deviceKnown_) return;
  deviceKnown_ = true;
  header_.device = device;
  wake_.notify_one();
}

std::uint64_t RecordingWriter::BeginSent(const DeviceReport& report) {
  Event event;
  event.kind = RecordedKind::kSent;
  event.settled = false;
  event.size = static_cast<std::uint8_t>(kReportSize);
  event.bytes = report;
  std::lock_guard lock(mutex_);
  const std::uint64_t ticket = firstTicket_ + queue_.size();
  PushLocked(std::move(event));
  return ticket;
}

void RecordingWriter::SettleSent(std::uint64_t ticket, SendOutcome outcome) {
  std::lock_guard lock(mutex_);
  if (ticket < firstTicket_ || ticket - firstTicket_ >= queue_.size()) return;
  Event& event = queue_[ticket - firstTicket_];
  event.settled = true;
  if (outcome == SendOutcome::kNotTaken) {
    // Nothing went out; the same report is written again elsewhere and recorded then.
    event.dropped = true;
  } else if (outcome == SendOutcome::kFailed) {
    event.failed = true;
  }
  if (ticket == firstTicket_) wake_.notify_one();
}

void RecordingWriter::Received(const DeviceReport& report, std::size_t count) {
  Event event;
  event.kind = RecordedKind::kReceived;
  event.size = static_cast<std::uint8_t>(std::min(count, kReportSize));
  event.bytes = report;
  std::lock_guard lock(mutex_);
  PushLocked(std::move(event));
}

void RecordingWriter::Marker(RecordedKind kind, const std::string& path) {
  Event event;
  event.kind = kind;
  event.path = path;
  std::lock_guard lock(mutex_);
  PushLocked(std::move(event));
}

void RecordingWriter::WriterThread() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return closing_ || !queue_.empty(); });
    if (!closing_) {
      wake_.wait_for(lock, flushInterval_, [&] { return closing_ || queue_.size() >= kBatch; });
    }
    const bool closing = closing_;
    // The settled events from the front; a report still being written holds back what follows
    // it. On closing every write has ended, so all of it goes.
    std::deque<Event> ready;
    while (!queue_.empty() && (queue_.front().settled || closing)) {
      ready.push_back(std::move(queue_.front()));
      queue_.pop_front();
      ++firstTicket_;
    }
    const bool waitForHeader = !deviceKnown_ && !closing;
    if (waitForHeader && !ready.empty()) {
      // Nothing is written before the header; put them back (only markers come before an open).
      for (auto it = ready.rbegin(); it != ready.rend(); ++it) {
        queue_.push_front(std::move(*it));
        --firstTicket_;
      }
      ready.clear();
    }
    writing_ = !ready.empty();
    lock.unlock();
    if (!waitForHeader) WriteOut(ready);
    lock.lock();
    writing_ = false;
    written_.notify_all();
    if (closing && queue_.empty()) return;
    if (waitForHeader && !closing) wake_.wait(lock, [&] { return closing_ || deviceKnown_; });
  }
}

void RecordingWriter::WriteOut(const std::deque<Event>& events) {
  std::string text;
  if (!headerWritten_) {
    RecordingHeader header;
    {
      std::lock_guard lock(mutex_);
      header = header_;
    }
    text += RecordingHeaderLine(header) + "\n";
    headerWritten_ = true;
  }
  for (const Event& event : events) {
    if (event.dropped) continue;
    RecordedEntry entry;
    entry.kind = event.kind;
    entry.micros = event.micros;
    entry.path = event.path;
    if (event.kind == RecordedKind::kSent || event.kind == RecordedKind::kReceived)
      entry.bytes.assign(event.bytes.begin(), event.bytes.begin() + event.size);
    text += RecordedEntryLine(entry) + "\n";
    if (event.failed) {
      RecordedEntry failed;
      failed.kind = RecordedKind::kWriteFailed;
      // At the report's own time: lines recorded while it was being written follow it.
      failed.micros = event.micros;
      text += RecordedEntryLine(failed) + "\n";
    }
  }
  WriteText(text);
}

void RecordingWriter::WriteText(const std::string& text) {
  {
    std::lock_guard lock(mutex_);
    if (!error_.empty()) return;  // recording stopped at the first error
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = ::write(fd_, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      const std::string reason = written < 0 ? SystemMessage(errno) : "nothing was written";
      qCWarning(lcDevice).noquote()
          << "Recording stopped: writing the recording failed:" << QString::fromStdString(reason);
      std::lock_guard lock(mutex_);
      error_ = reason;
      return;
    }
    done += static_cast<std::size_t>(written);
  }
}

}  // namespace quellmark
