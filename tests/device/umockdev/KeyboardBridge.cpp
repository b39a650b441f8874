// SPDX-License-Identifier: GPL-3.0-or-later
#include "KeyboardBridge.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace quellmark::testing {

// The threads start last, once the members they use are set.
KeyboardBridge::KeyboardBridge(int deviceFd, VirtualKeyboard& keyboard)
    : deviceFd_(deviceFd), keyboard_(keyboard), stopFd_(eventfd(0, EFD_CLOEXEC)) {
  if (stopFd_ < 0) throw std::runtime_error("eventfd failed");
  // Both threads pass this generation back to the keyboard, so it is stored before they start.
  const auto generation = keyboard_.Attach();
  if (!generation) {
    // The destructor does not run when a constructor throws, so the eventfd is closed here.
    close(stopFd_);
    throw std::runtime_error("the virtual keyboard is unplugged");
  }
  plugGeneration_ = *generation;
  reportThread_ = std::thread([this] { ForwardReports(); });
  replyThread_ = std::thread([this] { ForwardReplies(); });
}

KeyboardBridge::~KeyboardBridge() {
  Stop();
  close(stopFd_);
}

void KeyboardBridge::Stop() {
  std::lock_guard lock(stopMutex_);
  // A second call finds the thread already joined and returns; a concurrent one waits on the mutex
  // until the first is done.
  if (!reportThread_.joinable()) return;
  // Set before the wake-ups, so that a woken thread finds it true: the eventfd ends the poll()
  // calls, WakeReaders() a wait inside NextReply().
  stopping_ = true;
  const std::uint64_t one = 1;
  (void)!write(stopFd_, &one, sizeof one);
  keyboard_.WakeReaders();
  reportThread_.join();
  replyThread_.join();
  keyboard_.Detach();
}

bool KeyboardBridge::WaitFor(int fd, short events) {
  pollfd fds[2] = {{fd, events, 0}, {stopFd_, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Nothing reads the eventfd, so it stays readable and stops both threads, even when |fd| is
    // ready too.
    if (fds[1].revents != 0) return false;
    // Hang-up and error bits count as ready as well; the caller's read or write then meets the
    // failure.
    if (fds[0].revents != 0) return true;
  }
}

void KeyboardBridge::ForwardReports() {
  // A byte stream: a report may arrive in pieces, so collect exactly 17 bytes per report.
  DeviceReport report{};
  std::size_t filled = 0;
  while (WaitFor(deviceFd_, POLLIN)) {
    // With 10 bytes filled, this asks for the remaining 7, so a read never runs into the next
    // report.
    const ssize_t count = read(deviceFd_, report.data() + filled, report.size() - filled);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) return;  // the node is gone
    filled += static_cast<std::size_t>(count);
    if (filled == report.size()) {
      keyboard_.Receive(report, plugGeneration_);
      filled = 0;
    }
  }
}

void KeyboardBridge::ForwardReplies() {
  DeviceReport reply{};
  while (keyboard_.NextReply(reply, plugGeneration_, stopping_) == ReadStatus::kReport) {
    if (!WriteAll(reply.data(), reply.size())) return;
  }
}

bool KeyboardBridge::WriteAll(const std::uint8_t* bytes, std::size_t size) {
  while (size > 0) {
    if (!WaitFor(deviceFd_, POLLOUT)) return false;
    const ssize_t count = write(deviceFd_, bytes, size);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) return false;
    bytes += count;
    size -= static_cast<std::size_t>(count);
  }
  return true;
}

}  // namespace quellmark::testing
