// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <atomic>
#include <csignal>

namespace quellmark {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM};

// What the signal handler, a plain function, reaches; one TerminationSignals at a time sets them.
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): read by the signal handler
std::atomic<int> g_writeFd{-1};
// NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables): sigaction fills it
struct sigaction g_previous[std::size(kSignals)];

void OnSignal(int number) {
  // Only async-signal-safe calls here. The byte is the signal's number (both are below 128).
  const int fd = g_writeFd.load();
  if (fd < 0) return;
  const auto byte = static_cast<char>(number);
  [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) return;
  g_writeFd = fds_[1];
  notifier_ = std::make_unique<QSocketNotifier>(fds_[0], QSocketNotifier::Read);
  connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::OnReadable);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &action, &g_previous[i]);
}

TerminationSignals::~TerminationSignals() {
  if (fds_[0] < 0) return;
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    sigaction(kSignals[i], &g_previous[i], nullptr);
  g_writeFd = -1;
  notifier_.reset();
  close(fds_[0]);
  close(fds_[1]);
}

void TerminationSignals::OnReadable() {
  char bytes[16];
  ssize_t count = 0;
  while ((count = read(fds_[0], bytes, sizeof bytes)) > 0)
    lastSignal_ = static_cast<unsigned char>(bytes[count - 1]);
  emit terminationRequested();
}

}  // namespace quellmark
