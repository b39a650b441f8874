// SPDX-License-Identifier: GPL-3.0-or-later
// How long the GUI thread's event loop goes without turning while the window sends a firmware
// image or uploads a layout, on the virtual keyboard (the completion dialog afterwards is not
// counted). A 1 ms timer on the GUI thread notes the
// longest gap between two of its ticks; the goal is below 50 ms. The firmware image is 64 KiB,
// paced like USB full speed (one report per millisecond each way) or unpaced; the layout is the
// usual 4096 bytes.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "gui/CQuellmarkDlg.h"
#include "gui/Prompts.h"
#include "gui/update/CFirmware.h"
#include "layout/LayoutConfigImage.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark {
namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_app_transfer_stall";
  static char* argv[] = {name, nullptr};
  // One application for every benchmark of the process; Google Benchmark has no place to own it.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *application;
}

// Says yes and shows nothing.
class QuietPrompts final : public Prompts {
 public:
  void ShowMessageThen(QWidget*, const QString& text, std::function<void()> confirmed) override {
    lastMessage = text;
    if (confirmed) confirmed();
  }
  void AskYesNo(QWidget*, const QString&, const QString&,
                std::function<void(bool)> answered) override {
    answered(true);
  }
  void ChooseFileToOpen(QWidget*, std::function<void(const QString&)>) override {}
  void ChooseFileToSave(QWidget*, const QString&, std::function<void(const QString&)>) override {}
  bool OpenWithDesktop(const QString&) override { return false; }
  QString lastMessage;
};

template <class Condition>
bool RunUntil(Condition condition, std::chrono::seconds timeout = std::chrono::seconds(60)) {
  QElapsedTimer elapsed;
  elapsed.start();
  QTimer wake;
  wake.start(5);
  while (!condition()) {
    if (elapsed.elapsed() > std::chrono::milliseconds(timeout).count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

// The longest time between two turns of the GUI thread's event loop while |running| holds:
// from the transfer's start to its end, not the completion dialog that follows.
class StallMeter {
 public:
  explicit StallMeter(std::function<bool()> running) : running_(std::move(running)) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.callOnTimeout([this] { Tick(); });
    timer_.start(1);
  }
  double LongestMs() const { return std::chrono::duration<double, std::milli>(longest_).count(); }

 private:
  void Tick() {
    const auto now = std::chrono::steady_clock::now();
    const bool running = running_();
    // A gap counts when the transfer still runs at its end.
    if (measuring_ && running) longest_ = std::max(longest_, now - last_);
    if (running) measuring_ = true;
    if (measuring_ && !running) timer_.stop();
    last_ = now;
  }

  std::function<bool()> running_;
  QTimer timer_;
  bool measuring_ = false;
  std::chrono::steady_clock::time_point last_;
  std::chrono::steady_clock::duration longest_{};
};

// A connected main window with its update dialog open and the versions read.
struct Session {
  explicit Session(std::chrono::microseconds reportInterval) {
    keyboard.SetReportInterval(reportInterval);
    MainWindowTimings timings;
    timings.update.countdownTick = std::chrono::milliseconds(1);
    controller = std::make_unique<KeyboardController>(
        DeviceAccess{transport, watcher}, ProgramFolders::For(folder.path(), folder.path()),
        timings);
    window = std::make_unique<CQuellmarkDlg>(*controller, prompts);
    window->show();
    controller->Start();
    ready = RunUntil([&] { return controller->deviceLink().IsConnected(); });
    window->OnAdvanceClicked();
    ready = ready && RunUntil([&] {
              return window->firmwareDialog().versionTexts() != KeyboardVersionTexts{};
            });
  }
  bool Closed() const { return !window->isVisible(); }

  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  VirtualDeviceWatcher watcher{keyboard};
  QuietPrompts prompts;
  QTemporaryDir folder;
  std::unique_ptr<KeyboardController> controller;
  std::unique_ptr<CQuellmarkDlg> window;
  bool ready = false;
};

void BM_GuiStallDuringFirmwareTransfer(benchmark::State& state) {
  Application();
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Session session{std::chrono::microseconds(state.range(0))};
    session.keyboard.SetVersionRecord({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8});
    const QString path = QDir(session.folder.path()).filePath("segment1.bin");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray(qsizetype{64} * 1024, '\x5a'));
    file.close();
    state.ResumeTiming();
    if (!session.ready) {
      state.SkipWithError("the keyboard was not ready");
      return;
    }
    StallMeter meter([&] { return session.controller->IsTransferRunning(); });
    session.controller->StartFirmwareUpdate(path.toStdString(), Processor::kBluetooth);
    if (!RunUntil([&] { return session.Closed(); })) {
      state.SkipWithError("the transfer did not end");
      return;
    }
    longest = std::max(longest, meter.LongestMs());
  }
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_GuiStallDuringFirmwareTransfer)
    ->ArgName("report_interval_us")
    ->Arg(1000)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_GuiStallDuringLayoutUpload(benchmark::State& state) {
  Application();
  double longest = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Session session{std::chrono::microseconds(state.range(0))};
    session.keyboard.SetVersionRecord({1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4, 5, 6, 7, 8});
    state.ResumeTiming();
    if (!session.ready) {
      state.SkipWithError("the keyboard was not ready");
      return;
    }
    StallMeter meter([&] { return session.controller->IsTransferRunning(); });
    session.controller->StartLayoutUpload({}, LayoutConfigImage{});
    if (!RunUntil([&] { return !session.controller->IsTransferRunning(); })) {
      state.SkipWithError("the upload did not end");
      return;
    }
    longest = std::max(longest, meter.LongestMs());
    if (!session.prompts.lastMessage.isEmpty()) {
      state.SkipWithError("the upload failed");
      return;
    }
  }
  state.counters["longest_stall_ms"] = longest;
}
BENCHMARK(BM_GuiStallDuringLayoutUpload)
    ->ArgName("report_interval_us")
    ->Arg(1000)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace quellmark
