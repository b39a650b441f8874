// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "device/DeviceReport.h"
#include "recording/RecordingFormat.h"
#include "util/Result.h"

namespace quellmark {

// Writes a recording as it happens without delaying an exchange: the threads that talk to the
// keyboard only append a small event under a short lock, and a thread of its own formats and
// writes the lines, at least every flush interval and whenever many have gathered. A write
// error is kept (and logged once); recording then stops, the exchanges go on.
class RecordingWriter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds kFlushInterval{200};

  // How a sent report ended.
  enum class SendOutcome { kTaken, kNotTaken, kFailed };

  // Starts a recording by |program| for |path|, written into a fresh file beside it as the
  // umask allows; Close gives it the name once it is complete, so a file that was there is
  // replaced whole (keeping its permissions), never emptied through a link, and stays as it was
  // when the recording is incomplete. The reason when it cannot (a folder, a link, not a regular
  // file, another user's file, no permission...).
  static Result<std::unique_ptr<RecordingWriter>> Create(
      const std::string& path, std::string program, std::string programVersion,
      std::chrono::milliseconds flushInterval = kFlushInterval);
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // The keyboard the program opened; the first one named goes into the header line.
  void SetDevice(const RecordedDevice& device);

  // A report about to be written: recorded before the write starts, so that its reply can never
  // come first in the file. Settle it once the write has ended.
  [[nodiscard]] std::uint64_t BeginSent(const DeviceReport& report);
  void SettleSent(std::uint64_t ticket, SendOutcome outcome);
  // A report the program read; |count| bytes of it.
  void Received(const DeviceReport& report, std::size_t count);
  // open (with |path|), close, unplug or replug.
  void Marker(RecordedKind kind, const std::string& path = {});

  // Blocks until everything recorded so far is in the file (as the flush interval lets it),
  // or |timeout| has passed; false then.
  bool WaitForWritten(std::chrono::milliseconds timeout);

  // Writes everything still queued, closes the file and gives it its name; the first write
  // error, empty if none, in which case the file is removed and the one that was there kept.
  // Idempotent.
  std::string Close();
  // The first write error so far, empty if none.
  std::string error() const;

 private:
  struct Event {
    RecordedKind kind = RecordedKind::kSent;
    bool settled = true;
    bool failed = false;   // a sent report the device did not take
    bool dropped = false;  // a sent report that did not go out after all
    std::uint8_t size = 0;
    DeviceReport bytes{};
    std::uint64_t micros = 0;
    std::string path;
  };

  RecordingWriter(int fd, std::filesystem::path temporary, std::filesystem::path target,
                  RecordingHeader header, std::chrono::milliseconds flushInterval);
  void PushLocked(Event event);
  std::uint64_t NowMicrosLocked() const;
  void WriterThread();
  // Formats |events| (and the header first, once known) and writes them.
  void WriteOut(const std::deque<Event>& events);
  void WriteText(const std::string& text);

  const int fd_;
  const std::filesystem::path temporary_;  // where it is written
  const std::filesystem::path target_;     // the name it takes once complete
  const Clock::time_point start_;
  const std::chrono::milliseconds flushInterval_;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable written_;
  bool writing_ = false;  // the writer thread holds lines not yet in the file
  std::deque<Event> queue_;
  std::uint64_t firstTicket_ = 0;  // the ticket of queue_.front()
  RecordingHeader header_;
  bool deviceKnown_ = false;
  bool closing_ = false;
  std::string error_;

  // The writer thread's own.
  bool headerWritten_ = false;
  bool closed_ = false;
  std::thread thread_;
};

}  // namespace quellmark
