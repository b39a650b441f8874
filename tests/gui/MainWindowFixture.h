// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gui/CQuellmarkDlg.h"
#include "gui/GaugePainter.h"
#include "res/DialogBuilder.h"
#include "res/MainDialogTemplate.h"
#include "res/OwnerDrawButton.h"
#include "session/KeyboardController.h"
#include "support/LogCapture.h"
#include "support/RecordingPrompts.h"
#include "support/TestKeyboard.h"
#include "support/WaitUntil.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::testing {

// The virtual keyboard's watcher, through which a test can also report other devices, or other
// paths, coming and going, as the system reports every HID device.
class TestWatcher final : public DeviceWatcher {
 public:
  explicit TestWatcher(VirtualKeyboard& keyboard) : keyboardWatcher_(keyboard) {}

  Status Start(Callbacks callbacks) override {
    {
      std::lock_guard lock(mutex_);
      callbacks_ = callbacks;
    }
    return keyboardWatcher_.Start(std::move(callbacks));
  }
  void Stop() override {
    keyboardWatcher_.Stop();
    std::lock_guard lock(mutex_);
    callbacks_ = {};
  }

  void ReportArrival(const std::string& path) { Report(&Callbacks::arrived, path); }
  void ReportRemoval(const std::string& path) { Report(&Callbacks::removed, path); }

 private:
  void Report(std::function<void(const std::string&)> Callbacks::*which, const std::string& path) {
    std::lock_guard lock(mutex_);
    if (callbacks_.*which) (callbacks_.*which)(path);
  }

  VirtualDeviceWatcher keyboardWatcher_;
  std::mutex mutex_;
  Callbacks callbacks_;
};

// The main window on the virtual keyboard, with every wait shortened.
class MainWindowFixture : public ::testing::Test {
 protected:
  static MainWindowTimings FastTimings() {
    MainWindowTimings timings;
    timings.link.sendWait = std::chrono::milliseconds(100);
    timings.link.replyWait = std::chrono::milliseconds(100);
    timings.searchPeriod = std::chrono::milliseconds(2);
    timings.keepAlive = std::chrono::hours(1);  // tests call OnTimer themselves
    timings.update.readout.pollInterval = std::chrono::milliseconds(2);
    timings.update.transfer.blockAnswerLimit = std::chrono::milliseconds(500);
    timings.update.countdownTick = std::chrono::milliseconds(1);
    return timings;
  }

  void TearDown() override {
    window.reset();
    controller.reset();
  }

  // The controller and the main window as the program makes them.
  void Open(MainWindowTimings timings = FastTimings()) {
    window.reset();
    controller = std::make_unique<KeyboardController>(
        DeviceAccess{*controllerTransport, watcher},
        ProgramFolders::For(folder.path(), folder.path()), timings);
    window = std::make_unique<CQuellmarkDlg>(*controller, prompts);
    window->show();
    controller->Start();
  }

  // Opens the window on a plugged keyboard and waits until the connect sequence is over.
  void OpenConnected(std::int32_t clicks) {
    keyboard.SetClickCount(clicks);
    Open();
    ASSERT_TRUE(keyboard.WaitForReports(5, std::chrono::seconds(5)));
    ASSERT_TRUE(WaitUntil(
        [&] { return ButtonsEnabled() && window->clickCount() == static_cast<float>(clicks); }));
    keyboard.ClearRecords();
  }

  template <class Widget = QWidget>
  Widget* Control(int id) const {
    Widget* widget = FindControl<Widget>(*window, id);
    EXPECT_NE(widget, nullptr) << id;
    return widget;
  }

  bool ButtonsEnabled() const { return ButtonStates() == std::vector<bool>{true, true, true}; }
  bool ButtonsDisabled() const { return ButtonStates() == std::vector<bool>{false, false, false}; }
  std::vector<bool> ButtonStates() const {
    return {Control(kIdcReset)->isEnabled(), Control(kIdcAdvance)->isEnabled(),
            Control(kIdcExit)->isEnabled()};
  }

  // What the gauge control shows on screen, and what it should show for |count| and |limit|
  // on the same background.
  QImage GaugeOnScreen() const {
    return Control(kIdcGauge)->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  QImage ExpectedGauge(float count, float limit, const QString& notice = {}) const {
    const QImage shown = GaugeOnScreen();
    QImage expected(shown.size(), QImage::Format_RGB32);
    // The corner outside the gauge's square shows the background.
    expected.fill(shown.pixelColor(shown.width() - 1, shown.height() - 1));
    QPainter painter(&expected);
    PaintGauge(painter, Control(kIdcGauge)->size(), count, limit, notice);
    painter.end();
    return expected;
  }
  bool GaugeShows(float count, float limit) const {
    return GaugeOnScreen() == ExpectedGauge(count, limit);
  }
  bool GaugeShowsNotice(const QString& notice) const {
    return GaugeOnScreen() == ExpectedGauge(0, 1000, notice);
  }

  LogCapture log;
  RecordingPrompts prompts;
  // The program's folder and the writable one.
  QTemporaryDir folder;
  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  // What the controller opens: |transport|, or a test's wrapper of it.
  HidTransport* controllerTransport = &transport;
  TestWatcher watcher{keyboard};
  std::unique_ptr<KeyboardController> controller;
  std::unique_ptr<CQuellmarkDlg> window;
};

}  // namespace quellmark::testing
