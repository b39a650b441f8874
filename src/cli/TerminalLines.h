// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <stop_token>
#include <string>

namespace quellmark::cli {

// The lines typed on a terminal, read from its file descriptor as the terminal hands them over
// (the terminal does the line editing).
class TerminalLines {
 public:
  explicit TerminalLines(int fd);
  ~TerminalLines();
  TerminalLines(const TerminalLines&) = delete;
  TerminalLines& operator=(const TerminalLines&) = delete;

  struct Read {
    enum class Kind {
      kLine,         // |line| holds it, without its line break
      kEnd,          // Ctrl-D on an empty line, the terminal hung up, or it could not be read
      kInterrupted,  // |stop| was requested while waiting: what was typed so far is dropped
    };
    Kind kind = Kind::kEnd;
    std::string line;
  };

  // Waits for the next line, or for |stop|.
  Read Next(const std::stop_token& stop = {});

 private:
  int fd_;
  // Written when |stop| is requested, so that the wait for the terminal wakes.
  int wake_[2] = {-1, -1};
  std::string pending_;
  bool ended_ = false;
};

}  // namespace quellmark::cli
