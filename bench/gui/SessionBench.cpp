// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard session with the program's own timings on the virtual keyboard, in each state of
// the windows:
// - how long a keyboard plugged in takes to be counted (the connect sequence has read the
//   counter) and an unplug to be shown; the goal is 300 ms for both. During a layout upload the
//   keyboard is pulled out in the middle and plugged in again once the upload has ended.
// - how long a keyboard pulled out while it is being connected (after its 1st to 5th report) and
//   plugged in again takes to be counted, whether or not the watcher hears it come back (a
//   keyboard that comes back under another node is not the link's own); the goal is 300 ms.
// - how long SIGTERM takes to end the program: from the signal to the window's end and the
//   controller's threads joined; the goal is 250 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <climits>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

#include "gui/CQuellmarkDlg.h"
#include "gui/ProgramEnd.h"
#include "gui/Prompts.h"
#include "gui/TerminationSignals.h"
#include "gui/update/CFirmware.h"
#include "layout/LayoutConfigImage.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark {
namespace {

using Clock = std::chrono::steady_clock;

void Application() {
  static int argc = 1;
  static char name[] = "bench_app_session";
  static char* argv[] = {name, nullptr};
  // One application for every benchmark of the process; Google Benchmark has no place to own it.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
  static QApplication* application = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  (void)application;
}

// Says yes and shows nothing.
class QuietPrompts final : public Prompts {
 public:
  void ShowMessageThen(QWidget*, const QString&, std::function<void()> confirmed) override {
    if (confirmed) confirmed();
  }
  void AskYesNo(QWidget*, const QString&, const QString&,
                std::function<void(bool)> answered) override {
    answered(true);
  }
  void ChooseFileToOpen(QWidget*, std::function<void(const QString&)>) override {}
  void ChooseFileToSave(QWidget*, const QString&, std::function<void(const QString&)>) override {}
  bool OpenWithDesktop(const QString&) override { return false; }
};

template <class Condition>
bool RunUntil(Condition condition, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
  const Clock::time_point deadline = Clock::now() + timeout;
  QTimer wake;
  wake.setTimerType(Qt::PreciseTimer);
  wake.start(1);
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

double Milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

enum class WindowState {
  kMainWindow,
  kReadoutWaiting,  // the update dialog open, its readout waiting for readiness
  kLayoutDialog,
  kLayoutUpload,
  kFirmwareTransfer,
};

// The main window on a connected virtual keyboard with the program's timings.
struct Program {
  Program() {
    controller = std::make_unique<KeyboardController>(
        DeviceAccess{transport, watcher}, ProgramFolders::For(folder.path(), folder.path()));
    window = std::make_unique<CQuellmarkDlg>(*controller, prompts);
    window->show();
    controller->Start();
    ready = RunUntil([&] { return controller->IsConnected(); });
  }

  // Brings the windows to |state|; false when they could not get there.
  bool Enter(WindowState state) {
    if (state == WindowState::kMainWindow) return ready;
    if (state == WindowState::kReadoutWaiting) keyboard.SetNotReadyQueries(INT_MAX);
    window->OnAdvanceClicked();
    if (state == WindowState::kReadoutWaiting) {
      return RunUntil([&] { return controller->state() == SessionState::kReadingVersions; });
    }
    if (!RunUntil([&] { return controller->state() == SessionState::kConnected; })) return false;
    if (state == WindowState::kLayoutDialog) {
      window->firmwareDialog().OnConfigClicked();
      return window->firmwareDialog().layoutDialog() != nullptr;
    }
    // A keyboard paced like USB full speed, so that the transfer is still running.
    keyboard.SetReportInterval(std::chrono::milliseconds(1));
    const std::size_t before = keyboard.ReceivedReports().size();
    if (state == WindowState::kLayoutUpload) {
      controller->StartLayoutUpload({}, LayoutConfigImage{});
    } else {
      const QString path = QDir(folder.path()).filePath("segment1.bin");
      QFile file(path);
      if (!file.open(QIODevice::WriteOnly)) return false;
      file.write(QByteArray(qsizetype{64} * 1024, '\x5a'));
      file.close();
      controller->StartFirmwareUpdate(path.toStdString(), Processor::kBluetooth);
    }
    return keyboard.WaitForReports(before + 50, std::chrono::seconds(5));
  }

  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  VirtualDeviceWatcher watcher{keyboard};
  QuietPrompts prompts;
  QTemporaryDir folder;
  std::unique_ptr<KeyboardController> controller;
  std::unique_ptr<CQuellmarkDlg> window;
  bool ready = false;
};

void BM_PlugAndUnplug(benchmark::State& state) {
  Application();
  const auto windows = static_cast<WindowState>(state.range(0));
  double worstPlug = 0;
  double worstUnplug = 0;
  std::int32_t count = 100;
  for (auto _ : state) {
    Program program;
    if (!program.Enter(windows)) {
      state.SkipWithError("the windows did not get to their state");
      return;
    }
    Clock::time_point start = Clock::now();
    program.keyboard.Unplug();
    if (!RunUntil([&] { return !program.controller->IsConnected(); })) {
      state.SkipWithError("the unplug was never shown");
      return;
    }
    const double unplug = Milliseconds(Clock::now() - start);
    // An upload cut off by the unplug ends first; the keyboard comes back after it.
    if (!RunUntil([&] { return !program.controller->IsTransferRunning(); })) {
      state.SkipWithError("the transfer did not end");
      return;
    }
    program.keyboard.SetClickCount(++count);
    start = Clock::now();
    program.keyboard.Plug();
    if (!RunUntil([&] { return program.controller->clickCount() == count; })) {
      state.SkipWithError("the keyboard plugged in was never counted");
      return;
    }
    const double plug = Milliseconds(Clock::now() - start);
    state.SetIterationTime(plug / 1000.0);
    worstPlug = std::max(worstPlug, plug);
    worstUnplug = std::max(worstUnplug, unplug);
  }
  state.counters["worst_plug_ms"] = worstPlug;
  state.counters["worst_unplug_ms"] = worstUnplug;
}
BENCHMARK(BM_PlugAndUnplug)
    ->ArgName("state")  // 0 main window, 1 readout waiting, 2 layout dialog, 3 layout upload
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Hears nothing, as for a keyboard that comes back under another node.
class DeafWatcher final : public DeviceWatcher {
 public:
  Status Start(Callbacks) override { return Status::Ok(); }
  void Stop() override {}
};

void BM_ReplugWhileConnecting(benchmark::State& state) {
  Application();
  const auto reports = static_cast<int>(state.range(0));
  const bool watched = state.range(1) != 0;
  double worstPlug = 0;
  std::int32_t count = 100;
  for (auto _ : state) {
    TestKeyboard keyboard;
    VirtualTransport transport{keyboard};
    VirtualDeviceWatcher keyboardWatcher{keyboard};
    DeafWatcher deaf;
    QuietPrompts prompts;
    QTemporaryDir folder;
    keyboard.UnplugAfterReports(reports);
    KeyboardController controller(
        DeviceAccess{transport, watched ? static_cast<DeviceWatcher&>(keyboardWatcher) : deaf},
        ProgramFolders::For(folder.path(), folder.path()));
    CQuellmarkDlg window(controller, prompts);
    window.show();
    controller.Start();
    if (!RunUntil([&] { return !keyboard.IsPlugged() && !controller.deviceLink().IsOpen(); })) {
      state.SkipWithError("the keyboard was not pulled out while it was being connected");
      return;
    }
    keyboard.SetClickCount(++count);
    const Clock::time_point start = Clock::now();
    keyboard.Plug();
    if (!RunUntil([&] { return controller.IsConnected() && controller.clickCount() == count; })) {
      state.SkipWithError("the keyboard plugged in again was never counted");
      return;
    }
    const double plug = Milliseconds(Clock::now() - start);
    state.SetIterationTime(plug / 1000.0);
    worstPlug = std::max(worstPlug, plug);
  }
  state.counters["worst_plug_ms"] = worstPlug;
}
BENCHMARK(BM_ReplugWhileConnecting)
    ->ArgNames({"reports", "watched"})  // unplugged after this report; the watcher hears it
    ->ArgsProduct({{1, 2, 3, 4, 5}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_EndAfterSigterm(benchmark::State& state) {
  Application();
  const auto windows = static_cast<WindowState>(state.range(0));
  double worst = 0;
  int status = 0;
  for (auto _ : state) {
    auto program = std::make_unique<Program>();
    if (!program->Enter(windows)) {
      state.SkipWithError("the windows did not get to their state");
      return;
    }
    TerminationSignals termination;
    std::optional<int> ended;
    ConnectProgramEnd(termination, *program->window, *program->controller,
                      [&](int s) { ended = s; });
    const Clock::time_point start = Clock::now();
    std::raise(SIGTERM);
    if (!RunUntil([&] { return ended.has_value(); })) {
      state.SkipWithError("the program did not end");
      return;
    }
    // What the process does before it exits: the window and the controller's threads go.
    program.reset();
    const double took = Milliseconds(Clock::now() - start);
    state.SetIterationTime(took / 1000.0);
    worst = std::max(worst, took);
    status = *ended;
  }
  state.counters["worst_ms"] = worst;
  state.counters["exit_status"] = status;
}
BENCHMARK(BM_EndAfterSigterm)
    ->ArgName("state")  // as above, and 4 firmware transfer
    ->DenseRange(0, 4)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace quellmark
