// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/WindowDestroyedByOthers.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdint>
#include <cstring>

namespace quellmark {
namespace {

// The X11 protocol's DestroyNotify event as xcb hands it over: its code, and the window
// destroyed at byte 8 (after the code, a pad byte, the sequence number and the event window).
constexpr std::uint8_t kDestroyNotify = 17;
constexpr std::uint8_t kSentEventBit = 0x80;
constexpr std::size_t kDestroyedWindowOffset = 8;

}  // namespace

WindowDestroyedByOthers::WindowDestroyedByOthers(QWidget& window, std::function<void()> destroyed)
    : window_(&window), destroyed_(std::move(destroyed)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowDestroyedByOthers::~WindowDestroyedByOthers() {
  if (QCoreApplication* application = QCoreApplication::instance())
    application->removeNativeEventFilter(this);
}

bool WindowDestroyedByOthers::nativeEventFilter(const QByteArray& eventType, void* message,
                                                qintptr*) {
  if (heard_ || !window_ || eventType != "xcb_generic_event_t" || message == nullptr) return false;
  const auto* bytes = static_cast<const std::uint8_t*>(message);
  if ((bytes[0] & ~kSentEventBit) != kDestroyNotify) return false;
  std::uint32_t destroyed = 0;
  std::memcpy(&destroyed, bytes + kDestroyedWindowOffset, sizeof destroyed);
  // Only a window Qt has made has an id; asking winId() would make one.
  if (!window_->testAttribute(Qt::WA_WState_Created) || destroyed != window_->winId()) return false;
  heard_ = true;
  // Not inside the event's own handling: what runs may close windows.
  QTimer::singleShot(0, window_, destroyed_);
  return false;
}

}  // namespace quellmark
