// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "device/DeviceReport.h"
#include "util/Result.h"

namespace quellmark {

// One HID interface as the system lists it.
struct HidInterfaceInfo {
  std::string path;
  std::uint16_t vendorId = 0;
  std::uint16_t productId = 0;
  std::uint16_t releaseNumber = 0;
  // The first usage page of its report descriptor; 0 when the system does not say.
  std::uint16_t usagePage = 0;
  // The USB interface number; -1 when the system does not say.
  int interfaceNumber = -1;
};

// True for an interface of the keyboard: vendor, product and release must all match.
inline bool IsKeyboard(const HidInterfaceInfo& info) {
  return info.vendorId == kKeyboardVendorId && info.productId == kKeyboardProductId &&
         info.releaseNumber == kKeyboardRelease;
}

enum class ReadStatus {
  kReport,     // a report was read; see bytesRead
  kCancelled,  // Cancel() ended the read
  kFailed,     // the device is gone or broken; no further read will succeed
};

// How a prompt write ended when it did not fail.
enum class WriteStatus {
  kWritten,
  kMayStall,  // nothing written: this write could be held for long; Write() it elsewhere
};

// Why a write failed.
struct WriteFailure {
  std::string reason;
  bool gone = false;  // the device is gone or broken; no further write will succeed
};

// An opened interface. Read and Write may run at the same time on different threads; Cancel
// may be called from any thread. Destroying it closes the interface.
class HidConnection {
 public:
  virtual ~HidConnection() = default;

  // Sends one report; the reason when it could not be written. It may block for as long as the
  // device holds the report off.
  virtual Status Write(const DeviceReport& report) = 0;

  // Sends one report if that is sure to end within about a report's time, so the caller can
  // write on its own thread; kMayStall, with nothing sent, when the device could hold it off
  // for longer. A transport that cannot tell says kMayStall to every report.
  virtual Result<WriteStatus, WriteFailure> WriteIfPrompt(const DeviceReport& /*report*/) {
    return WriteStatus::kMayStall;
  }

  // Blocks until an input report arrives, Cancel() is called or the device fails. A report
  // shorter than 17 bytes leaves the rest of |report| zero.
  [[nodiscard]] virtual ReadStatus Read(DeviceReport& report, std::size_t& bytesRead) = 0;

  // Ends a pending Read and every later one with kCancelled, and a pending Write where the
  // system lets it end early.
  virtual void Cancel() = 0;
};

// Why Open failed when the system refused access: the udev rule is missing, or has not been
// applied to a node that has just appeared.
inline constexpr std::string_view kPermissionDeniedReason =
    "permission denied (see the README on the udev rule)";

// Lists and opens HID interfaces: hidapi for real keyboards, or the virtual keyboard.
class HidTransport {
 public:
  virtual ~HidTransport() = default;

  // The present interfaces, in the system's enumeration order.
  virtual std::vector<HidInterfaceInfo> Enumerate() = 0;

  // Opens |path| for reading and writing; the reason when it cannot.
  virtual Result<std::unique_ptr<HidConnection>> Open(const std::string& path) = 0;
};

}  // namespace quellmark
