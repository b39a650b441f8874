/*
 * Keeps the latest click count, readiness reply and version reply under one mutex, so one thread
 * can store while another reads. Each store overwrites the last value, and readers get a copy
 * taken under the lock.
 */
#include "device/ReplyStore.h"

namespace quellmark {

ReplyStore::ReplyStore(std::function<void()> onClickCount)
    : onClickCount_(std::move(onClickCount)) {}

void ReplyStore::StoreClickCount(float count) {
  {
    std::lock_guard lock(mutex_);
    clickCount_ = count;
  }
  // Runs with the mutex released, so the callback may call ClickCount() without locking it twice.
  if (onClickCount_) onClickCount_();
}

void ReplyStore::StoreStatusReply(const DeviceReport& reply) {
  std::lock_guard lock(mutex_);
  statusReply_ = reply;
}

void ReplyStore::StoreVersionReply(const DeviceReport& reply) {
  std::lock_guard lock(mutex_);
  versionReply_ = reply;
}

float ReplyStore::ClickCount() const {
  std::lock_guard lock(mutex_);
  return clickCount_;
}

DeviceReport ReplyStore::StatusReply() const {
  std::lock_guard lock(mutex_);
  return statusReply_;
}

DeviceReport ReplyStore::VersionReply() const {
  std::lock_guard lock(mutex_);
  return versionReply_;
}

}  // namespace quellmark
