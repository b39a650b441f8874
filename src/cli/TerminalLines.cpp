#include "cli/TerminalLines.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <utility>

namespace quellmark::cli {

std::optional<std::string> TerminalLines::Next() {
  while (true) {
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (ended_) {
      // What was typed before Ctrl-D ended the input still counts as a line.
      if (pending_.empty()) return std::nullopt;
      return std::exchange(pending_, std::string());
    }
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
