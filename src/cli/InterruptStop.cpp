// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/InterruptStop.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace quellmark::cli {
namespace {

// The eventfd of the InterruptStop that lives, or -1. A signal handler can reach nothing else;
// the object's constructor sets it and its destructor resets it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): read by the signal handler
std::atomic<int> g_interruptFd{-1};
// The signal that asked last; written before the eventfd is, so the watcher sees it.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): written by the signal handler
std::atomic<int> g_stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void Signal(int fd) {
  const std::uint64_t one = 1;
  // Nothing to do about a failed write here; the counter cannot overflow from interrupts.
  [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
}

}  // namespace

InterruptStop::InterruptStop() : eventFd_(::eventfd(0, EFD_CLOEXEC)) {
  // Without an eventfd Ctrl+C keeps its default effect; the transfer still ends properly
  // otherwise.
  if (eventFd_ < 0) return;
  watcher_ = std::thread([this] { Watch(); });
  int expected = -1;
  if (!g_interruptFd.compare_exchange_strong(expected, eventFd_)) return;
  struct sigaction action {};
  action.sa_handler = &InterruptStop::HandleSignal;
  sigemptyset(&action.sa_mask);
  // Interrupted reads and writes resume; the stop request ends the transfer's waits instead.
  action.sa_flags = SA_RESTART;
  handlersInstalled_ = ::sigaction(SIGINT, &action, &previousInterrupt_) == 0;
  if (handlersInstalled_ && ::sigaction(SIGTERM, &action, &previousTerminate_) != 0) {
    ::sigaction(SIGINT, &previousInterrupt_, nullptr);
    handlersInstalled_ = false;
  }
}

InterruptStop::~InterruptStop() {
  if (handlersInstalled_) {
    ::sigaction(SIGINT, &previousInterrupt_, nullptr);
    ::sigaction(SIGTERM, &previousTerminate_, nullptr);
  }
  int mine = eventFd_;
  g_interruptFd.compare_exchange_strong(mine, -1);
  if (eventFd_ < 0) return;
  closing_ = true;
  Signal(eventFd_);
  watcher_.join();
  ::close(eventFd_);
}

void InterruptStop::Notify(int signal) {
  const int fd = g_interruptFd.load();
  if (fd < 0) return;
  g_stopSignal.store(signal);
  Signal(fd);
}

void InterruptStop::HandleSignal(int signal) {
  const int savedErrno = errno;
  Notify(signal);
  errno = savedErrno;
}

void InterruptStop::Watch() {
  while (true) {
    std::uint64_t count = 0;
    const ssize_t got = ::read(eventFd_, &count, sizeof count);
    if (got < 0 && errno == EINTR) continue;
    if (closing_.load() || got != static_cast<ssize_t>(sizeof count)) return;
    stopSignal_ = g_stopSignal.load();
    interrupted_ = true;
    stop_.request_stop();
  }
}

}  // namespace quellmark::cli
