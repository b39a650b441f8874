// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace quellmark {

// One thread that runs the window's keyboard jobs (search passes, keep-alive, Reset, close)
// one after another, so that no exchange ever runs on the GUI thread. Jobs run in the order
// they fall due; jobs due at the same time run in the order they were posted.
class DeviceWorker {
 public:
  using Clock = std::chrono::steady_clock;
  using Job = std::function<void()>;

  DeviceWorker();
  // Stops the worker, as Stop() does.
  ~DeviceWorker();
  DeviceWorker(const DeviceWorker&) = delete;
  DeviceWorker& operator=(const DeviceWorker&) = delete;

  // Runs |job| as soon as the jobs before it are done. A non-zero |tag| names what the job
  // belongs to (a connection of the keyboard), so that Drop can take it back.
  void Post(Job job, std::uint64_t tag = 0);
  // Runs |job| once |delay| has passed (and the jobs due before it are done).
  void PostAfter(std::chrono::milliseconds delay, Job job, std::uint64_t tag = 0);
  // Drops every job tagged |tag| that has not started; the running one runs to its end.
  void Drop(std::uint64_t tag);

  // Drops every job that has not started, waits for the running one to return and ends the
  // thread. Jobs posted afterwards are dropped. Safe to call more than once; never from a job.
  void Stop();

  // True once Stop() has begun; long jobs look at it between their steps.
  bool IsStopping() const;

 private:
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  // Keyed by due time, then by posting order.
  struct Tagged {
    std::uint64_t tag;
    Job job;
  };
  std::map<std::pair<Clock::time_point, std::uint64_t>, Tagged> jobs_;
  std::uint64_t nextSequence_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace quellmark
