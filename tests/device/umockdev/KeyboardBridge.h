// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>

#include "virtual/VirtualKeyboard.h"

namespace quellmark::testing {

// Serves the device's end of an emulated hidraw node with a VirtualKeyboard: every 17 bytes the
// program writes become one report the keyboard receives, and every reply the keyboard has due
// is written back as one 17-byte write. Two threads, both blocked until there is work or Stop().
class KeyboardBridge {
 public:
  // |deviceFd| stays owned by the caller and must outlive the bridge.
  KeyboardBridge(int deviceFd, VirtualKeyboard& keyboard);
  ~KeyboardBridge();
  KeyboardBridge(const KeyboardBridge&) = delete;
  KeyboardBridge& operator=(const KeyboardBridge&) = delete;

  // Ends both threads; idempotent.
  void Stop();

 private:
  void ForwardReports();
  void ForwardReplies();
  // Writes all of |size| bytes unless the bridge stops first.
  bool WriteAll(const std::uint8_t* bytes, std::size_t size);
  // Waits until |fd| is ready for |events| or the bridge stops; false when stopping.
  bool WaitFor(int fd, short events);

  const int deviceFd_;
  VirtualKeyboard& keyboard_;
  std::uint64_t plugGeneration_ = 0;
  const int stopFd_;  // an eventfd, readable once Stop() was called
  std::atomic<bool> stopping_{false};
  std::mutex stopMutex_;
  std::thread reportThread_;
  std::thread replyThread_;
};

}  // namespace quellmark::testing
