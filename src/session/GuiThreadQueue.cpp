// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/GuiThreadQueue.h"

#include <QCoreApplication>
#include <QEvent>

namespace quellmark {
namespace {

const QEvent::Type kRunPending = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

GuiThreadQueue::GuiThreadQueue(QObject* parent) : QObject(parent) {}

void GuiThreadQueue::Post(std::function<void()> function) {
  QEvent* wakeUp = nullptr;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(function));
    // One wake-up event runs everything queued until it is handled. It is made under the
    // mutex, which the GUI thread takes before reading it.
    if (!wakeUpPosted_) wakeUp = new QEvent(kRunPending);
    wakeUpPosted_ = true;
  }
  if (wakeUp) QCoreApplication::postEvent(this, wakeUp);
}

void GuiThreadQueue::customEvent(QEvent* event) {
  std::deque<std::function<void()>> functions;
  {
    std::lock_guard lock(mutex_);
    if (event->type() != kRunPending) return;
    functions.swap(pending_);
    wakeUpPosted_ = false;
  }
  for (auto& function : functions)
    function();
}

}  // namespace quellmark
