// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/DeviceWorker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace quellmark {
namespace {

using namespace std::chrono_literals;

// What the worker ran, in order, and a way to wait for it.
class RunLog {
 public:
  void Add(int id) {
    {
      std::lock_guard lock(mutex_);
      // Both lists grow under one lock, so the same index in each belongs to the same job.
      ids_.push_back(id);
      threads_.push_back(std::this_thread::get_id());
    }
    // Notified after the lock is released, so that the woken waiter does not find the mutex still
    // held.
    changed_.notify_all();
  }
  // Returns at once if enough jobs have already run, and false on a timeout. More entries than
  // asked for also satisfy it.
  bool WaitForCount(std::size_t count, std::chrono::milliseconds timeout = 5s) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return ids_.size() >= count; });
  }
  std::vector<int> Ids() const {
    std::lock_guard lock(mutex_);
    return ids_;
  }
  std::vector<std::thread::id> Threads() const {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  // Mutable so that the const readers can lock it while they copy.
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<int> ids_;
  std::vector<std::thread::id> threads_;
};

TEST(DeviceWorkerTest, RunsJobsInPostingOrderOnItsOwnThread) {
  // The log comes before the worker here and in the other tests, so it outlives the worker whose
  // jobs refer to it.
  RunLog log;
  DeviceWorker worker;
  for (int id = 1; id <= 3; ++id)
    worker.Post([&log, id] { log.Add(id); });
  ASSERT_TRUE(log.WaitForCount(3));
  EXPECT_EQ(log.Ids(), (std::vector<int>{1, 2, 3}));
  for (const std::thread::id thread : log.Threads())
    EXPECT_NE(thread, std::this_thread::get_id());
}

TEST(DeviceWorkerTest, DelayedJobWaitsForItsTimeWithoutHoldingBackLaterJobs) {
  RunLog log;
  DeviceWorker worker;
  const auto posted = DeviceWorker::Clock::now();
  DeviceWorker::Clock::time_point delayedRan;
  worker.PostAfter(50ms, [&] {
    // Written before Add takes the log's mutex, so the test thread sees the value once
    // WaitForCount has returned.
    delayedRan = DeviceWorker::Clock::now();
    log.Add(1);
  });
  worker.Post([&log] { log.Add(2); });
  ASSERT_TRUE(log.WaitForCount(2));
  EXPECT_EQ(log.Ids(), (std::vector<int>{2, 1}));
  EXPECT_GE(delayedRan - posted, 50ms);
}

TEST(DeviceWorkerTest, JobsMayPostFurtherJobs) {
  RunLog log;
  DeviceWorker worker;
  worker.Post([&] {
    log.Add(1);
    // Posts from the worker's own thread, which would deadlock if the worker held its queue's lock
    // while running a job.
    worker.PostAfter(1ms, [&log] { log.Add(2); });
  });
  ASSERT_TRUE(log.WaitForCount(2));
  EXPECT_EQ(log.Ids(), (std::vector<int>{1, 2}));
}

TEST(DeviceWorkerTest, StopWaitsForTheRunningJobAndDropsTheRest) {
  RunLog log;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  DeviceWorker worker;
  worker.Post([&log, released] {
    log.Add(1);
    released.wait();
    log.Add(2);
  });
  worker.Post([&log] { log.Add(3); });
  worker.PostAfter(1h, [&log] { log.Add(4); });
  ASSERT_TRUE(log.WaitForCount(1));

  std::thread stopper([&worker] { worker.Stop(); });
  // Job 5 must be posted after stopping has begun, and job 1 must still be running then. Hence the
  // release comes only after this loop.
  while (!worker.IsStopping())
    std::this_thread::yield();
  worker.Post([&log] { log.Add(5); });
  release.set_value();
  stopper.join();

  // Stop returned only after the running job had finished; nothing else ran.
  EXPECT_EQ(log.Ids(), (std::vector<int>{1, 2}));
}

TEST(DeviceWorkerTest, DestroyingItDoesNotWaitForDelayedJobs) {
  RunLog log;
  const auto start = DeviceWorker::Clock::now();
  {
    DeviceWorker worker;
    worker.PostAfter(1h, [&log] { log.Add(1); });
  }
  // Far below the hour the job was given, yet generous enough for a slow machine.
  EXPECT_LT(DeviceWorker::Clock::now() - start, 1min);
  EXPECT_TRUE(log.Ids().empty());
}

TEST(DeviceWorkerTest, DropTakesBackOnlyTheQueuedJobsOfItsTag) {
  RunLog log;
  DeviceWorker worker;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  // The first job holds the worker, so that everything after it is still queued.
  worker.Post([&] {
    log.Add(0);
    released.wait();
  });
  ASSERT_TRUE(log.WaitForCount(1));
  worker.Post([&] { log.Add(1); }, 7);
  worker.Post([&] { log.Add(2); }, 8);
  // Delayed and tagged 7, so Drop has to find it among the waiting jobs too. Jobs 2 and 4, with
  // another tag and with none, must stay.
  worker.PostAfter(
      1ms, [&] { log.Add(3); }, 7);
  worker.Post([&] { log.Add(4); });
  worker.Drop(7);
  release.set_value();
  ASSERT_TRUE(log.WaitForCount(3));
  worker.Stop();
  EXPECT_EQ(log.Ids(), (std::vector<int>{0, 2, 4}));
}

}  // namespace
}  // namespace quellmark
