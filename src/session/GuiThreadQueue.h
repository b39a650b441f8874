// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace quellmark {

// Runs functions posted from any thread on this object's thread (the GUI thread), in the order
// they were posted. What a function touches is handed over under the queue's own mutex, so the
// hand-over is visible to the thread sanitizer, which cannot see into Qt's event queue.
// Functions still pending when it is destroyed are dropped; whoever posts must stop before.
class GuiThreadQueue : public QObject {
  Q_OBJECT

 public:
  explicit GuiThreadQueue(QObject* parent = nullptr);

  void Post(std::function<void()> function);

 protected:
  void customEvent(QEvent* event) override;

 private:
  std::mutex mutex_;
  std::deque<std::function<void()>> pending_;
  bool wakeUpPosted_ = false;
};

}  // namespace quellmark
