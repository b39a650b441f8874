// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace quellmark {

// Hears when another client destroys the X11 window of |window| (`xdotool windowclose`, a
// window manager's "destroy"): Qt itself never notices, so the widget would stay open without
// a window and the process would run on. |destroyed| runs then, on the GUI thread, after the
// event has been handled. Installed on the application while it lives; on a platform other
// than X11 it hears nothing.
class WindowDestroyedByOthers final : public QAbstractNativeEventFilter {
 public:
  WindowDestroyedByOthers(QWidget& window, std::function<void()> destroyed);
  ~WindowDestroyedByOthers() override;
  WindowDestroyedByOthers(const WindowDestroyedByOthers&) = delete;
  WindowDestroyedByOthers& operator=(const WindowDestroyedByOthers&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  QPointer<QWidget> window_;
  std::function<void()> destroyed_;
  bool heard_ = false;
};

}  // namespace quellmark
