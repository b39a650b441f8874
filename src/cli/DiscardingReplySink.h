#pragma once

#include "device/ReplySink.h"

namespace quellmark::cli {

// The command line reads what it needs from the operations' results; the replies' side effects
// for the window go nowhere.
class DiscardingReplySink final : public ReplySink {
 public:
  void StoreClickCount(float) override {}
  void StoreStatusReply(const DeviceReport&) override {}
  void StoreVersionReply(const DeviceReport&) override {}
};

}  // namespace quellmark::cli
