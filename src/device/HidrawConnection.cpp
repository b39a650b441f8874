// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/HidrawConnection.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace quellmark {
namespace {

// What the user is told; the link names the path beside it.
std::string OpenFailure(int error) {
  if (error == EACCES || error == EPERM) return std::string(kPermissionDeniedReason);
  return std::generic_category().message(error);
}

}  // namespace

Result<std::unique_ptr<HidrawConnection>> HidrawConnection::Open(const std::string& path) {
  // Non-blocking: a read after poll() finds nothing when another opening of a shared node took
  // the report, and must not then wait in the kernel where Cancel() cannot reach it.
  const int deviceFd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (deviceFd < 0) return Failed{OpenFailure(errno)};
  const int cancelFd = ::eventfd(0, EFD_CLOEXEC);
  if (cancelFd < 0) {
    std::string reason = std::string("eventfd: ") + std::generic_category().message(errno);
    ::close(deviceFd);
    return Failed{std::move(reason)};
  }
  return std::unique_ptr<HidrawConnection>(new HidrawConnection(deviceFd, cancelFd));
}

HidrawConnection::~HidrawConnection() {
  ::close(deviceFd_);
  ::close(cancelFd_);
}

Status HidrawConnection::Write(const DeviceReport& report) {
  for (;;) {
    const ssize_t written = ::write(deviceFd_, report.data(), report.size());
    if (written == static_cast<ssize_t>(report.size())) return Status::Ok();
    if (written < 0 && errno == EINTR) continue;
    if (written < 0 && errno == EAGAIN) {
      // The node takes nothing now (a full buffer where it is emulated): wait until it does,
      // or until Cancel().
      pollfd fds[2] = {{deviceFd_, POLLOUT, 0}, {cancelFd_, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR)
        return Failed{std::generic_category().message(errno)};
      if (fds[1].revents != 0) return Failed{std::string("the connection was closed")};
      if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0)
        return Failed{std::string("the device is gone")};
      continue;
    }
    return Failed{written < 0 ? std::generic_category().message(errno)
                              : "short write of " + std::to_string(written) + " bytes"};
  }
}

ReadStatus HidrawConnection::Read(DeviceReport& report, std::size_t& bytesRead) {
  report = {};
  pollfd fds[2] = {{deviceFd_, POLLIN, 0}, {cancelFd_, POLLIN, 0}};
  for (;;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;  // a signal is no reason to drop the keyboard
      return ReadStatus::kFailed;
    }
    if (fds[1].revents != 0) return ReadStatus::kCancelled;
    if ((fds[0].revents & POLLIN) != 0) {
      const ssize_t count = ::read(deviceFd_, report.data(), report.size());
      if (count > 0) {
        bytesRead = static_cast<std::size_t>(count);
        return ReadStatus::kReport;
      }
      // Nothing there after all (another opening of a shared node took it): wait again.
      if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return ReadStatus::kFailed;  // 0 bytes or an error: the node is gone
    }
    if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return ReadStatus::kFailed;
  }
}

void HidrawConnection::Cancel() {
  // Stays readable, so this read and every later one end at once.
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(cancelFd_, &one, sizeof one);
}

}  // namespace quellmark
