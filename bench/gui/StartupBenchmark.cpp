// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of `quellmark --virtual-keyboard` under the offscreen platform, as a user would
// start it: the time from spawning the process to the main window's first paint, the time
// until the keyboard is connected and its counter read, and the resident memory once connected
// and idle. The program's own log lines mark the moments.

#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// The C library's own global, declared as POSIX has it.
extern char** environ;  // NOLINT(cppcoreguidelines-avoid-non-const-global-variables)

namespace {

using Clock = std::chrono::steady_clock;

// A running quellmark whose stderr is read line by line.
class Program {
 public:
  Program() {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<std::string> env = {"QT_QPA_PLATFORM=offscreen"};
    for (char** e = environ; *e != nullptr; ++e) {
      if (std::string(*e).rfind("QT_QPA_PLATFORM=", 0) != 0) env.emplace_back(*e);
    }
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& e : env)
      envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string program = QUELLMARK_PROGRAM;
    std::string option = "--virtual-keyboard";
    char* argv[] = {program.data(), option.data(), nullptr};
    started_ = Clock::now();
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0)
      throw std::runtime_error("posix_spawn");
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    stderr_ = fds[0];
  }

  ~Program() {
    kill(pid_, SIGTERM);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(stderr_);
  }

  // Reads log lines until one contains |text| (or returns at once if one did already); the
  // time from the spawn to when that line was read.
  Clock::duration WaitForLine(const std::string& text) {
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(30);
    for (std::size_t next = 0;;) {
      for (; next < lines_.size(); ++next) {
        if (lines_[next].first.find(text) != std::string::npos)
          return lines_[next].second - started_;
      }
      if (!ReadMore(deadline)) throw std::runtime_error("quellmark never logged: " + text);
    }
  }

  // Goes on reading its log, without acting on it, for |period|.
  void Idle(std::chrono::milliseconds period) {
    const Clock::time_point until = Clock::now() + period;
    while (ReadMore(until)) {
    }
  }

  long ResidentKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string key;
    while (status >> key) {
      if (key == "VmRSS:") {
        long kib = 0;
        status >> kib;
        return kib;
      }
      status.ignore(4096, '\n');
    }
    return -1;
  }

 private:
  // Waits until |deadline| for more output; false when none came or the pipe closed.
  bool ReadMore(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd fd{stderr_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t n = read(stderr_, chunk, sizeof chunk);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    const Clock::time_point now = Clock::now();
    for (auto newline = buffer_.find('\n'); newline != std::string::npos;
         newline = buffer_.find('\n')) {
      lines_.emplace_back(buffer_.substr(0, newline), now);
      buffer_.erase(0, newline + 1);
    }
    return true;
  }

  pid_t pid_ = -1;
  int stderr_ = -1;
  Clock::time_point started_;
  std::string buffer_;
  std::vector<std::pair<std::string, Clock::time_point>> lines_;
};

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void BM_StartToFirstPaint(benchmark::State& state) {
  double connectedMs = 0;
  double residentKiB = 0;
  for (auto _ : state) {
    Program program;
    const Clock::duration firstPaint = program.WaitForLine("Main window painted");
    state.SetIterationTime(std::chrono::duration<double>(firstPaint).count());
    // The two lines may come in either order; the connect sequence runs on the worker.
    connectedMs += Milliseconds(program.WaitForLine("Keyboard connected at"));
    program.Idle(std::chrono::seconds(1));
    residentKiB += static_cast<double>(program.ResidentKiB());
  }
  const auto runs = static_cast<double>(state.iterations());
  state.counters["connected_ms"] = connectedMs / runs;
  state.counters["idle_rss_KiB"] = residentKiB / runs;
}

BENCHMARK(BM_StartToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
