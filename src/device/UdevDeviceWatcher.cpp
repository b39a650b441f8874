// SPDX-License-Identifier: GPL-3.0-or-later
#include "device/UdevDeviceWatcher.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace quellmark {

UdevDeviceWatcher::~UdevDeviceWatcher() {
  Stop();
}

Status UdevDeviceWatcher::Start(Callbacks callbacks) {
  // Ends a running watch first: assigning to a std::thread that is still joinable would terminate
  // the program.
  Stop();
  auto fail = [](const char* what) -> Status {
    return Failed{std::string(what) + ": " + std::generic_category().message(errno)};
  };
  udev* context = udev_new();
  if (context == nullptr) return fail("udev_new");
  udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
  udev_unref(context);  // the monitor keeps its own reference
  if (monitor == nullptr) return fail("udev monitor");
  if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(monitor) < 0) {
    udev_monitor_unref(monitor);
    return fail("udev monitor setup");
  }
  const int stopFd = eventfd(0, EFD_CLOEXEC);
  if (stopFd < 0) {
    udev_monitor_unref(monitor);
    return fail("eventfd");
  }
  std::lock_guard lock(mutex_);
  stopFd_ = stopFd;
  // The thread takes over the monitor, which Run releases. It gets its own copy of the descriptor,
  // so it never reads stopFd_, which the mutex guards.
  thread_ = std::thread([this, callbacks = std::move(callbacks), monitor, stopFd] {
    Run(callbacks, monitor, stopFd);
  });
  return Status::Ok();
}

void UdevDeviceWatcher::Stop() {
  // The lock is held through the join, so this must not be called from a callback, which runs on
  // the very thread being joined.
  std::lock_guard lock(mutex_);
  if (!thread_.joinable()) return;
  const std::uint64_t one = 1;
  (void)!write(stopFd_, &one, sizeof one);
  // Joined before the close, because Run polls this descriptor until it returns, and a closed
  // number could be reused.
  thread_.join();
  close(stopFd_);
  stopFd_ = -1;
}

void UdevDeviceWatcher::Run(const Callbacks& callbacks, udev_monitor* monitor, int stopFd) {
  pollfd fds[2] = {{udev_monitor_get_fd(monitor), POLLIN, 0}, {stopFd, POLLIN, 0}};
  for (;;) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    // Checked before the monitor, so a stop wins over device events that are still queued.
    if (fds[1].revents != 0) break;
    if ((fds[0].revents & POLLIN) == 0) {
      if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) break;  // the monitor is gone
      continue;
    }
    udev_device* device = udev_monitor_receive_device(monitor);
    if (device == nullptr) continue;
    const char* action = udev_device_get_action(device);
    const char* node = udev_device_get_devnode(device);
    // Other actions, such as "change", are passed over. The node string belongs to the device, so
    // the callbacks run before the unref below.
    if (action != nullptr && node != nullptr) {
      if (std::strcmp(action, "add") == 0 && callbacks.arrived) callbacks.arrived(node);
      if (std::strcmp(action, "remove") == 0 && callbacks.removed) callbacks.removed(node);
    }
    udev_device_unref(device);
  }
  udev_monitor_unref(monitor);
}

}  // namespace quellmark
