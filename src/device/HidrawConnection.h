// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "device/HidTransport.h"

namespace quellmark {

// An open Linux hidraw node. A read blocks in poll() on the node and an eventfd, so an idle
// link costs nothing and Cancel() ends a pending read at once; removal of the device shows as
// a hang-up and fails the read.
//
// No write here is promised to be prompt (WriteIfPrompt keeps its default): a write blocks in
// the kernel until the keyboard takes the report, which usbhid lets last up to 5 s, and neither
// Cancel() nor closing the node ends it. The link therefore writes through its writer thread,
// so that a stuck write holds neither a stop request nor the window's close.
class HidrawConnection final : public HidConnection {
 public:
  // The reason when the node cannot be opened.
  static Result<std::unique_ptr<HidrawConnection>> Open(const std::string& path);
  ~HidrawConnection() override;

  Status Write(const DeviceReport& report) override;
  ReadStatus Read(DeviceReport& report, std::size_t& bytesRead) override;
  void Cancel() override;

 private:
  HidrawConnection(int deviceFd, int cancelFd) : deviceFd_(deviceFd), cancelFd_(cancelFd) {}

  const int deviceFd_;
  const int cancelFd_;
};

}  // namespace quellmark
