// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <mutex>
#include <string>
#include <vector>

namespace quellmark::testing {

// Collects every Qt log message while it lives (from any thread), so a test can assert on the
// diagnostics texts. One at a time.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<std::string> Messages() const;
  // How many messages contain |text|.
  int Count(const std::string& text) const;
  bool Contains(const std::string& text) const { return Count(text) > 0; }
  void Clear();

 private:
  static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message);
  mutable std::mutex mutex_;
  std::vector<std::string> messages_;
  QtMessageHandler previous_ = nullptr;
};

}  // namespace quellmark::testing
