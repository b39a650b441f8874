// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <span>
#include <vector>

// The libraries' own struct tags, declared as their headers do.
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;      // NOLINT(bugprone-reserved-identifier)
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;  // NOLINT(bugprone-reserved-identifier)
typedef struct _GObject GObject;                          // NOLINT(bugprone-reserved-identifier)

namespace quellmark::testing {

// Answers the hidraw ioctls on one emulated node: the report descriptor's size and bytes
// (hidapi refuses to open a node without them) and the raw info. It also counts the handles
// the program holds open on the node. umockdev calls it on its own worker thread.
class HidrawIoctlHandler {
 public:
  HidrawIoctlHandler(std::uint16_t vendorId, std::uint16_t productId,
                     std::span<const std::uint8_t> reportDescriptor);
  ~HidrawIoctlHandler();
  HidrawIoctlHandler(const HidrawIoctlHandler&) = delete;
  HidrawIoctlHandler& operator=(const HidrawIoctlHandler&) = delete;

  UMockdevIoctlBase* base() const { return base_; }

  int OpenHandles() const;
  // Blocks until exactly |count| handles are open, or |timeout| passes.
  bool WaitForOpenHandles(int count, std::chrono::milliseconds timeout) const;

 private:
  // umockdev keeps one client object per open handle and drops it when the program closes the
  // handle; it may outlive the handler, so the count is shared with each client's weak ref.
  struct HandleCount {
    std::mutex mutex;
    std::condition_variable changed;
    std::set<const void*> clients;
  };

  static int OnIoctl(UMockdevIoctlBase* base, UMockdevIoctlClient* client, void* self);
  static void OnClientConnected(UMockdevIoctlBase* base, UMockdevIoctlClient* client, void* self);
  static void OnClientFinalized(void* count, GObject* client);
  // Copies |bytes| into the memory the ioctl argument points to; false if it is unreachable.
  static bool WriteArgument(UMockdevIoctlClient* client, const void* bytes, std::size_t size);

  const std::uint16_t vendorId_;
  const std::uint16_t productId_;
  const std::vector<std::uint8_t> reportDescriptor_;
  const std::shared_ptr<HandleCount> handles_ = std::make_shared<HandleCount>();
  UMockdevIoctlBase* base_;
};

}  // namespace quellmark::testing
