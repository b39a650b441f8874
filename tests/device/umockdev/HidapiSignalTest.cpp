// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>

#include "HidrawLinkFixture.h"
#include "device/DeviceCommands.h"

namespace quellmark::testing {
namespace {

void Ignore(int) {}

// Installs a handler for SIGUSR1 while it lives, so that the signal interrupts system calls
// without ending the process, as a SIGCHLD from a finished child process does.
class InterruptingSignal {
 public:
  InterruptingSignal() {
    struct sigaction action {};
    action.sa_handler = &Ignore;
    action.sa_flags = SA_RESTART;  // poll() is never restarted, whatever this says
    sigaction(SIGUSR1, &action, &previous_);
  }
  ~InterruptingSignal() { sigaction(SIGUSR1, &previous_, nullptr); }

  // Sends it to every other thread of the process; one of them is the link's reader.
  void InterruptOtherThreads() const {
    const auto self = static_cast<pid_t>(syscall(SYS_gettid));
    DIR* tasks = opendir("/proc/self/task");
    ASSERT_NE(tasks, nullptr);
    while (const dirent* entry = readdir(tasks)) {
      const auto tid = static_cast<pid_t>(std::atoi(entry->d_name));
      if (tid > 0 && tid != self) syscall(SYS_tgkill, getpid(), tid, SIGUSR1);
    }
    closedir(tasks);
  }

 private:
  struct sigaction previous_ {};
};

class HidapiSignalTest : public HidrawLinkFixture {};

// A signal cuts the reader's poll() short with EINTR; that must not close the link while the
// keyboard is still there.
TEST_F(HidapiSignalTest, ASignalDuringAPendingReadLeavesTheLinkOpen) {
  const MockHidraw node = PlugKeyboard();
  ASSERT_NO_FATAL_FAILURE(Connect(node));
  const InterruptingSignal signal;

  // A few rounds, so that at least one signal lands while the reader waits in poll().
  for (int round = 0; round < 5; ++round) {
    ASSERT_NO_FATAL_FAILURE(signal.InterruptOtherThreads());
    keyboard.SetClickCount(round);
    const ExchangeResult read = ReadCounter(link);
    ASSERT_TRUE(read) << "round " << round << ": " << DescribeFailure(read);
    EXPECT_EQ(read.count, round);
  }
  EXPECT_TRUE(link.IsConnected());
  EXPECT_FALSE(log.Contains("stopped answering"));
}

}  // namespace
}  // namespace quellmark::testing
