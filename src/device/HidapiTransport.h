#pragma once

#include <chrono>

#include "device/HidTransport.h"

namespace quellmark {

// Real keyboards through hidapi (hidraw backend on Linux).
class HidapiTransport final : public HidTransport {
 public:
  // |readPoll| bounds how long a cancelled read takes to notice; hidapi offers no other way to
  // end a blocking read, and a few wake-ups a second cost nothing measurable.
  explicit HidapiTransport(std::chrono::milliseconds readPoll = std::chrono::milliseconds(250));

  std::vector<HidInterfaceInfo> Enumerate() override;
  std::unique_ptr<HidConnection> Open(const std::string& path, std::string* error) override;

 private:
  std::chrono::milliseconds readPoll_;
};

}  // namespace quellmark
