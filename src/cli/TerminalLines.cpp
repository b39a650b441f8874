// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/TerminalLines.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace quellmark::cli {

// Reads a descriptor in chunks of up to 512 bytes and hands out one line per call, keeping the
// rest in pending_ for the next. Next blocks in poll on both the terminal and a pipe that a stop
// callback writes to, so a stop requested on another thread ends the wait. If the pipe cannot be
// made its ends stay -1, which poll ignores.
TerminalLines::TerminalLines(int fd) : fd_(fd) {
  if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
}

TerminalLines::~TerminalLines() {
  for (const int end : wake_) {
    if (end >= 0) ::close(end);
  }
}

TerminalLines::Read TerminalLines::Next(const std::stop_token& stop) {
  using Kind = Read::Kind;
  const std::stop_callback wake(stop, [this] {
    const char one = 1;
    [[maybe_unused]] const ssize_t written = ::write(wake_[1], &one, 1);
  });
  while (true) {
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
      Read read{Kind::kLine, pending_.substr(0, end)};
      pending_.erase(0, end + 1);
      return read;
    }
    if (ended_) {
      // What was typed before Ctrl-D ended the input still counts as a line.
      if (pending_.empty()) return {};
      return {Kind::kLine, std::exchange(pending_, std::string())};
    }
    // Comes after the search for a line, so complete lines already buffered are still handed out
    // after a stop.
    if (stop.stop_requested()) {
      std::array<char, 16> drained{};
      // The pipe is non-blocking, so this ends when it is empty.
      while (::read(wake_[0], drained.data(), drained.size()) > 0) {
      }
      pending_.clear();
      return {Kind::kInterrupted, {}};
    }
    std::array<pollfd, 2> waits{{{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}}};
    if (::poll(waits.data(), waits.size(), -1) < 0) {
      if (errno == EINTR) continue;
      ended_ = true;
      continue;
    }
    if (waits[0].revents == 0) continue;
    std::array<char, 512> buffer{};
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;
      continue;
    }
    pending_.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

}  // namespace quellmark::cli
