// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/DeviceWorker.h"

#include <vector>

namespace quellmark {

DeviceWorker::DeviceWorker() : thread_([this] { Run(); }) {}

DeviceWorker::~DeviceWorker() {
  Stop();
}

void DeviceWorker::Post(Job job, std::uint64_t tag) {
  PostAfter(std::chrono::milliseconds::zero(), std::move(job), tag);
}

void DeviceWorker::PostAfter(std::chrono::milliseconds delay, Job job, std::uint64_t tag) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    jobs_.emplace(std::make_pair(Clock::now() + delay, nextSequence_++),
                  Tagged{tag, std::move(job)});
  }
  wake_.notify_one();
}

void DeviceWorker::Drop(std::uint64_t tag) {
  std::vector<Job> dropped;
  {
    std::lock_guard lock(mutex_);
    for (auto it = jobs_.begin(); it != jobs_.end();) {
      if (it->second.tag == tag) {
        dropped.push_back(std::move(it->second.job));
        it = jobs_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // |dropped| is destroyed here, outside the lock: a job's captures may post or log.
}

void DeviceWorker::Stop() {
  std::map<std::pair<Clock::time_point, std::uint64_t>, Tagged> dropped;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  // |dropped| is destroyed here, outside the lock: a job's captures may post or log.
}

bool DeviceWorker::IsStopping() const {
  std::lock_guard lock(mutex_);
  return stopping_;
}

void DeviceWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stopping_) return;
    if (jobs_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const auto first = jobs_.begin();
    const Clock::time_point due = first->first.first;
    if (Clock::now() < due) {
      // A job posted meanwhile may fall due earlier; the wake-up looks again.
      wake_.wait_until(lock, due);
      continue;
    }
    Job job = std::move(first->second.job);
    jobs_.erase(first);
    lock.unlock();
    job();
    job = nullptr;  // its captures go before the lock is taken again
    lock.lock();
  }
}

}  // namespace quellmark
