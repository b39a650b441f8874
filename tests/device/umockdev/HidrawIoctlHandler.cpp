// SPDX-License-Identifier: GPL-3.0-or-later
#include "HidrawIoctlHandler.h"

#include <linux/hidraw.h>
#include <linux/input.h>
#include <umockdev.h>

#include <cerrno>
#include <cstring>

namespace quellmark::testing {

HidrawIoctlHandler::HidrawIoctlHandler(std::uint16_t vendorId, std::uint16_t productId,
                                       std::span<const std::uint8_t> reportDescriptor)
    : vendorId_(vendorId),
      productId_(productId),
      reportDescriptor_(reportDescriptor.begin(), reportDescriptor.end()),
      base_(umockdev_ioctl_base_new()) {
  // Both signals carry |this| as a plain pointer, so the handler must stay at its address for as
  // long as they are connected.
  g_signal_connect(base_, "handle-ioctl", G_CALLBACK(&HidrawIoctlHandler::OnIoctl), this);
  g_signal_connect(base_, "client-connected", G_CALLBACK(&HidrawIoctlHandler::OnClientConnected),
                   this);
}

HidrawIoctlHandler::~HidrawIoctlHandler() {
  // umockdev may hold its own reference to base_, which then survives the unref below; a signal
  // still connected would call into a destroyed handler.
  g_signal_handlers_disconnect_by_data(base_, this);
  g_object_unref(base_);
}

int HidrawIoctlHandler::OpenHandles() const {
  std::lock_guard lock(handles_->mutex);
  return static_cast<int>(handles_->clients.size());
}

// The condition is tested before the first wait, so a count that already fits returns at once. On
// a timeout the result is the condition's value at that moment.
bool HidrawIoctlHandler::WaitForOpenHandles(int count, std::chrono::milliseconds timeout) const {
  std::unique_lock lock(handles_->mutex);
  return handles_->changed.wait_for(
      lock, timeout, [&] { return static_cast<int>(handles_->clients.size()) == count; });
}

// Every open() of the node connects a client. umockdev 0.17 never emits "client-vanished", but
// it drops the client once the program closes that handle.
void HidrawIoctlHandler::OnClientConnected(UMockdevIoctlBase*, UMockdevIoctlClient* client,
                                           void* self) {
  const std::shared_ptr<HandleCount>& handles = static_cast<HidrawIoctlHandler*>(self)->handles_;
  {
    std::lock_guard lock(handles->mutex);
    handles->clients.insert(client);
  }
  handles->changed.notify_all();
  // A weak ref does not keep the client alive, which is the point: its end is what marks the
  // handle as closed. The shared_ptr copy on the heap keeps the count alive until then, and
  // OnClientFinalized frees it.
  g_object_weak_ref(G_OBJECT(client), &HidrawIoctlHandler::OnClientFinalized,
                    new std::shared_ptr<HandleCount>(handles));
}

void HidrawIoctlHandler::OnClientFinalized(void* count, GObject* client) {
  // Takes over the copy made for this client. It is declared outside the locked block because it
  // may be the last owner, and the mutex must not be destroyed while locked.
  const std::unique_ptr<std::shared_ptr<HandleCount>> handles(
      static_cast<std::shared_ptr<HandleCount>*>(count));
  {
    // The client is being finalized, so its address serves only as the key to erase.
    std::lock_guard lock((*handles)->mutex);
    (*handles)->clients.erase(client);
  }
  (*handles)->changed.notify_all();
}

bool HidrawIoctlHandler::WriteArgument(UMockdevIoctlClient* client, const void* bytes,
                                       std::size_t size) {
  UMockdevIoctlData* argument = umockdev_ioctl_client_get_arg(client);
  GError* error = nullptr;
  // Follows the pointer in the argument to |size| bytes of the program's memory. The result is a
  // reference of our own, released after the copy.
  UMockdevIoctlData* target = umockdev_ioctl_data_resolve(argument, 0, size, &error);
  if (target == nullptr) {
    g_clear_error(&error);
    return false;
  }
  std::memcpy(target->data, bytes, size);
  g_object_unref(target);
  return true;
}

int HidrawIoctlHandler::OnIoctl(UMockdevIoctlBase*, UMockdevIoctlClient* client, void* self) {
  const auto& handler = *static_cast<HidrawIoctlHandler*>(self);
  bool written = false;
  // Each known request fills |written|, and the shared end completes the call; an unknown one
  // leaves before that.
  switch (umockdev_ioctl_client_get_request(client)) {
    case HIDIOCGRDESCSIZE: {
      const int size = static_cast<int>(handler.reportDescriptor_.size());
      written = WriteArgument(client, &size, sizeof size);
      break;
    }
    case HIDIOCGRDESC: {
      // Zeroed first, because the whole struct is written back and the bytes behind the descriptor
      // would otherwise be stack contents.
      hidraw_report_descriptor descriptor{};
      descriptor.size = static_cast<std::uint32_t>(handler.reportDescriptor_.size());
      std::memcpy(descriptor.value, handler.reportDescriptor_.data(), descriptor.size);
      written = WriteArgument(client, &descriptor, sizeof descriptor);
      break;
    }
    case HIDIOCGRAWINFO: {
      hidraw_devinfo info{};
      info.bustype = BUS_USB;
      // The kernel struct holds signed 16-bit IDs. The cast keeps the bits: 0xC52B is stored as
      // -15061 and reads as 0xC52B again once cast back.
      info.vendor = static_cast<std::int16_t>(handler.vendorId_);
      info.product = static_cast<std::int16_t>(handler.productId_);
      written = WriteArgument(client, &info, sizeof info);
      break;
    }
    default:
      return FALSE;  // umockdev's default: ENOTTY
  }
  // The program sees 0 on success, or -1 with errno EFAULT if its memory could not be reached.
  // TRUE then tells umockdev that the request is dealt with.
  umockdev_ioctl_client_complete(client, written ? 0 : -1, written ? 0 : EFAULT);
  return TRUE;
}

}  // namespace quellmark::testing
