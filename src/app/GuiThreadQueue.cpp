/*
 * Carries functions from whichever thread posts them to the thread this object lives in, where
 * Qt's event loop runs them in posting order.
 */
#include "app/GuiThreadQueue.h"

#include <QCoreApplication>
#include <QEvent>

namespace quellmark {
namespace {

const QEvent::Type kRunPending = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

GuiThreadQueue::GuiThreadQueue(QObject* parent) : QObject(parent) {}

void GuiThreadQueue::Post(std::function<void()> function) {
  bool wakeUp = false;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(function));
    // One wake-up event runs everything queued until it is handled.
    wakeUp = !wakeUpPosted_;
    wakeUpPosted_ = true;
  }
  if (wakeUp) QCoreApplication::postEvent(this, new QEvent(kRunPending));
}

void GuiThreadQueue::customEvent(QEvent* event) {
  if (event->type() != kRunPending) return;
  std::deque<std::function<void()>> functions;
  {
    // Taking the whole batch and clearing the flag under one lock lets the functions run unlocked:
    // one that calls Post queues a new event instead of deadlocking.
    std::lock_guard lock(mutex_);
    functions.swap(pending_);
    wakeUpPosted_ = false;
  }
  for (auto& function : functions)
    function();
}

}  // namespace quellmark
