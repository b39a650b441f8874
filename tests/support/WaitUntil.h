// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <chrono>

namespace quellmark::testing {

// Runs the GUI thread's events until |condition| holds or |timeout| has passed; returns whether
// it holds. A short repeating timer wakes the loop so that conditions set by other threads
// without an event are seen too.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
  const QDeadlineTimer deadline(timeout);
  QTimer wake;
  wake.start(std::chrono::milliseconds(5));
  while (!condition()) {
    if (deadline.hasExpired()) return condition();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

}  // namespace quellmark::testing
