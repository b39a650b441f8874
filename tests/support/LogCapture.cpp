// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/LogCapture.h"

#include <QString>
#include <atomic>
#include <cassert>

namespace quellmark::testing {
namespace {
// Qt's message handler is a plain function without a user pointer, so Handler finds the living
// capture here.
std::atomic<LogCapture*> g_active{nullptr};
}

LogCapture::LogCapture() {
  LogCapture* expected = nullptr;
  // Claims the slot only if it is empty, and before the handler is installed, so that the first
  // message already finds its capture.
  [[maybe_unused]] const bool installed = g_active.compare_exchange_strong(expected, this);
  assert(installed && "only one LogCapture at a time");
  previous_ = qInstallMessageHandler(&LogCapture::Handler);
}

LogCapture::~LogCapture() {
  // The handler goes back before the slot is emptied, so new messages reach the previous handler
  // instead of being dropped at the null check.
  qInstallMessageHandler(previous_);
  g_active.store(nullptr);
}

void LogCapture::Handler(QtMsgType, const QMessageLogContext& context, const QString& message) {
  LogCapture* self = g_active.load();
  if (self == nullptr) return;
  // The category may be null, and a std::string must not be built from that; the line is then the
  // message alone.
  std::string line = context.category ? std::string(context.category) + ": " : std::string();
  line += message.toStdString();
  std::lock_guard lock(self->mutex_);
  self->messages_.push_back(std::move(line));
}

std::vector<std::string> LogCapture::Messages() const {
  std::lock_guard lock(mutex_);
  return messages_;
}

// A message holding the text twice counts once.
int LogCapture::Count(const std::string& text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& m : messages_)
    n += m.find(text) != std::string::npos ? 1 : 0;
  return n;
}

void LogCapture::Clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
}

}  // namespace quellmark::testing
