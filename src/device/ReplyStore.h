#pragma once

#include <functional>
#include <mutex>

#include "device/ReplySink.h"

namespace quellmark {

// The main window's share of the replies (click count, last readiness and version replies),
// safe to read from any thread. |onClickCount| runs on the waiting thread after each counter
// reply; the window uses it to queue a repaint of the gauge.
class ReplyStore final : public ReplySink {
 public:
  explicit ReplyStore(std::function<void()> onClickCount = {});

  void StoreClickCount(float count) override;
  void StoreStatusReply(const DeviceReport& reply) override;
  void StoreVersionReply(const DeviceReport& reply) override;

  float ClickCount() const;
  DeviceReport StatusReply() const;
  DeviceReport VersionReply() const;

 private:
  mutable std::mutex mutex_;
  float clickCount_ = 0;
  DeviceReport statusReply_{};
  DeviceReport versionReply_{};
  std::function<void()> onClickCount_;
};

}  // namespace quellmark
