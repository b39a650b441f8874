// Opening the layout dialog under the offscreen platform: building its 224 key buttons and 222
// key numbers from the template, loading the last configuration and settings, the layout change,
// and the first paint of the collapsed window. Goal: under 150 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

#include "app/Prompts.h"
#include "app/layout/CLayout.h"
#include "layout/LayoutEditorState.h"

namespace quellmark {
namespace {

QApplication& Application() {
  static int argc = 1;
  static char name[] = "bench_layout_dialog";
  static char* argv[] = {name, nullptr};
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
  ResetLayoutEditorState();
  for (auto _ : state) {
    CLayout dialog({prompts, data.path(), [] {}}, nullptr);
    dialog.show();
    benchmark::DoNotOptimize(dialog.grab());
    dialog.hide();
  }
  state.counters["keys"] = 224;
}
BENCHMARK(BM_OpenLayoutDialog)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace quellmark
