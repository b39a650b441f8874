// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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
#include <thread>
#include <vector>

#include "device/DeviceReport.h"
#include "device/HidTransport.h"
#include "recording/RecordingFormat.h"
#include "virtual/ReplayRules.h"

namespace quellmark {

// One sent report of a replay and the replies that came after it.
struct ReplayExchange {
  std::size_t reportNumber = 0;
  DeviceReport sent{};
  std::vector<std::vector<std::uint8_t>> replies;
};

// The first report a replay did not find in its recording.
struct ReplayMismatch {
  std::size_t reportNumber = 0;          // 1-based, counting the sent reports
  std::size_t line = 0;                  // its line in the recording; 0 past the end
  std::optional<DeviceReport> expected;  // nullopt: the recording holds no further report
  DeviceReport sent{};
  std::string reason;
  std::vector<ReplayExchange> lastExchanges;  // up to three, oldest first
};

// The text a program prints for |mismatch|: the report number, both reports with the bytes
// that differ marked, and the last exchanges before it.
std::string DescribeMismatch(const ReplayMismatch& mismatch);

// A keyboard that answers from a recording: each report the program sends must be the next
// one the recording holds (or match it under the rules of ReplayComparator), and the recorded
// replies, unplugging and plugging follow it with their recorded delays, or at once when fast.
// At the first difference it stops: it disappears, and every read and write fails. Thread-safe.
class ReplayKeyboard {
 public:
  ReplayKeyboard(Recording recording, bool fast);
  ~ReplayKeyboard();
  ReplayKeyboard(const ReplayKeyboard&) = delete;
  ReplayKeyboard& operator=(const ReplayKeyboard&) = delete;

  // --- The program's side; the replay transport calls these. ---
  // The keyboard's interface while it is plugged in (as the recording's header names it).
  std::optional<HidInterfaceInfo> Listed() const;
  // Opens it: its plugging, or nullopt while it is unplugged.
  std::optional<std::uint64_t> Attach();
  void Detach();
  // Takes one output report; false when it was not taken (a difference, unplugged, or a write
  // that failed in the recording).
  bool Receive(const DeviceReport& report, std::uint64_t plugGeneration);
  ReadStatus NextReply(DeviceReport& reply, std::size_t& count, std::uint64_t plugGeneration,
                       const std::atomic<bool>& cancelled);
  void WakeReaders();
  bool Reaches(std::uint64_t plugGeneration) const;

  // --- How it went. ---
  std::optional<ReplayMismatch> Mismatch() const;
  // Empty when the program sent every report the recording holds (or a difference ended the
  // replay); else what is missing.
  std::string Unfinished() const;
  // Runs once, on the thread that sent the report, at the first difference.
  void OnMismatch(std::function<void(const ReplayMismatch&)> callback);
  // Plugging listeners run on the replay's threads, outside its lock, with the keyboard's path.
  int AddPlugListener(std::function<void(bool plugged, const std::string& path)> listener);
  void RemovePlugListener(int id);

 private:
  using Clock = std::chrono::steady_clock;

  struct Due {
    Clock::time_point at;
    std::size_t entry;
  };

  bool IsProgramSide(std::size_t index) const;
  // Consumes the program-side entry at the cursor and releases the keyboard's entries after it;
  // then the openings and closings behind them that the program has already made.
  void ConsumeLocked();
  // Consumes the recorded opening or closing at the cursor when the program has made more of
  // them than the replay consumed; true when it did.
  bool CatchUpLocked();
  void MismatchLocked(const DeviceReport& sent, std::optional<std::size_t> entry,
                      std::string reason);
  void ClockThread();
  void NotifyPlug(bool plugged, const std::string& path);

  const Recording recording_;
  const std::vector<ReportRole> roles_;
  const bool fast_;

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t cursor_ = 0;    // the next entry not yet consumed or released
  std::deque<Due> timeline_;  // released keyboard entries, in order
  ReplayComparator comparator_;
  bool plugged_ = true;
  std::uint64_t plugGeneration_ = 1;
  std::string path_;
  std::size_t sentCount_ = 0;
  // Openings and closings the program made, and those of the recording consumed: the program
  // may close its last connection after it has sent on its next one, or before.
  std::size_t opensMade_ = 0;
  std::size_t opensConsumed_ = 0;
  std::size_t closesMade_ = 0;
  std::size_t closesConsumed_ = 0;
  std::deque<ReplayExchange> history_;
  std::optional<ReplayMismatch> mismatch_;
  std::function<void(const ReplayMismatch&)> onMismatch_;
  bool stopping_ = false;

  std::mutex listenersMutex_;
  std::map<int, std::function<void(bool, const std::string&)>> listeners_;
  int nextListenerId_ = 1;

  std::thread clock_;
};

}  // namespace quellmark
