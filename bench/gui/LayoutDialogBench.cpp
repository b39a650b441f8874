// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the layout dialog under the offscreen platform: building its 224 key buttons and 222
// key numbers from the template, loading the last configuration and settings, the layout change,
// and the first paint of the collapsed window. Goal: under 150 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "gui/Prompts.h"
#include "gui/layout/CLayout.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"

namespace quellmark {
namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_layout_dialog";
  static char* argv[] = {name, nullptr};
  // One application for every benchmark of the process; Google Benchmark has no place to own it.
  // NOLINTNEXTLINE(cppcoreguidelines-avoid-non-const-global-variables)
  static QApplication* application = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *application;
}

void BM_OpenLayoutDialog(benchmark::State& state) {
  Application();
  QtPrompts prompts;
  QTemporaryDir data;
  for (auto _ : state) {
    CLayout dialog({prompts, data.path(), {}}, nullptr);
    dialog.show();
    benchmark::DoNotOptimize(dialog.grab());
    dialog.hide();
  }
  state.counters["keys"] = 224;
}
BENCHMARK(BM_OpenLayoutDialog)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same with a last configuration that remaps 104 keys: it is checked before it is loaded.
void BM_OpenLayoutDialogWithLastConfig(benchmark::State& state) {
  Application();
  QtPrompts prompts;
  QTemporaryDir data;
  LayoutEditor editor;
  editor.Open(LayoutCatalogue::DefaultLayout());
  editor.Reload();
  if (!editor.Pack() ||
      !editor.Save(QDir(data.path()).filePath("layout_config.bin").toStdString())) {
    state.SkipWithError("the last configuration could not be written");
    return;
  }
  for (auto _ : state) {
    CLayout dialog({prompts, data.path(), {}}, nullptr);
    dialog.show();
    benchmark::DoNotOptimize(dialog.grab());
    dialog.hide();
  }
}
BENCHMARK(BM_OpenLayoutDialogWithLastConfig)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace quellmark
