// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <signal.h>

#include <atomic>
#include <stop_token>
#include <thread>

namespace quellmark::cli {

// Turns Ctrl+C (SIGINT) and SIGTERM into a stop request for as long as it lives, so that a
// transfer ends between two reports and cleans up instead of dying in the middle. The handler
// only writes to an eventfd; a watcher thread turns that into the request. One may live at a
// time; the previous handlers are back once it is gone.
class InterruptStop {
 public:
  InterruptStop();
  ~InterruptStop();
  InterruptStop(const InterruptStop&) = delete;
  InterruptStop& operator=(const InterruptStop&) = delete;

  std::stop_token token() const { return stop_.get_token(); }
  // True once an interrupt asked for the stop.
  bool Interrupted() const { return interrupted_.load(); }
  // The signal that asked for the stop (SIGINT or SIGTERM); 0 before.
  int StopSignal() const { return stopSignal_.load(); }

  // What the signal handler does for |signal|, callable from anywhere (tests use it in place of
  // a real signal): async-signal-safe, and nothing happens while no InterruptStop lives.
  static void Notify(int signal = SIGINT);

 private:
  static void HandleSignal(int);
  void Watch();

  std::stop_source stop_;
  std::atomic<bool> interrupted_{false};
  std::atomic<int> stopSignal_{0};
  std::atomic<bool> closing_{false};
  int eventFd_ = -1;
  bool handlersInstalled_ = false;
  struct sigaction previousInterrupt_ {};
  struct sigaction previousTerminate_ {};
  std::thread watcher_;
};

}  // namespace quellmark::cli
