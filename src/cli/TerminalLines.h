#pragma once

#include <optional>
#include <string>

namespace quellmark::cli {

// The lines typed on a terminal, read from its file descriptor as the terminal hands them over
// (the terminal does the line editing).
class TerminalLines {
 public:
  explicit TerminalLines(int fd) : fd_(fd) {}

  // The next line without its line break; nothing once the input has ended: Ctrl-D on an empty
  // line, the terminal hung up, or it could not be read.
  std::optional<std::string> Next();

 private:
  int fd_;
  std::string pending_;
  bool ended_ = false;
};

}  // namespace quellmark::cli
