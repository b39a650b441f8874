#pragma once

#include "device/ReplySink.h"

namespace quellmark {

// Passes every reply on to |next| and keeps the last readiness and version replies, so that an
// operation can look at what its own waits brought without reading the caller's sink.
class LastRepliesSink final : public ReplySink {
 public:
  explicit LastRepliesSink(ReplySink& next) : next_(next) {}

  void StoreClickCount(float count) override { next_.StoreClickCount(count); }
  void StoreStatusReply(const DeviceReport& reply) override;
  void StoreVersionReply(const DeviceReport& reply) override;

  const DeviceReport& StatusReply() const { return status_; }
  const DeviceReport& VersionReply() const { return version_; }

 private:
  ReplySink& next_;
  DeviceReport status_{};
  DeviceReport version_{};
};

}  // namespace quellmark
