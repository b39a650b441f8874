#pragma once

#include <memory>
#include <string>

#include "device/HidTransport.h"

namespace quellmark {

// An open Linux hidraw node. A read blocks in poll() on the node and an eventfd, so an idle
// link costs nothing and Cancel() ends a pending read at once; removal of the device shows as
// a hang-up and fails the read.
class HidrawConnection final : public HidConnection {
 public:
  // Null, with the reason in *error, when the node cannot be opened.
  static std::unique_ptr<HidrawConnection> Open(const std::string& path, std::string* error);
  ~HidrawConnection() override;

  bool Write(const DeviceReport& report, std::string* error) override;
  ReadStatus Read(DeviceReport& report, std::size_t& bytesRead) override;
  void Cancel() override;

 private:
  HidrawConnection(int deviceFd, int cancelFd) : deviceFd_(deviceFd), cancelFd_(cancelFd) {}

  const int deviceFd_;
  const int cancelFd_;
};

}  // namespace quellmark
