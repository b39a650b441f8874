// SPDX-License-Identifier: GPL-3.0-or-later
// Opening, layout change, pack and unpack of a full layout configuration: every key that can carry
// codes remapped, with as many codes as the data area holds (104 keys of 26 codes: 2912 bytes).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "layout/LayoutCatalogue.h"
#include "layout/LayoutEditor.h"

namespace quellmark {
namespace {

constexpr int kCodesPerKey = 26;  // (2912 - 104 * 2) / 104

int LayoutNamed(std::u16string_view name) {
  const std::optional<int> layout = LayoutCatalogue::FindLayout(name);
  if (!layout) std::abort();
  return *layout;
}

// The dialog after a layout change to Germany_V1, every key given 26 codes.
void PrepareFullAssignments(LayoutEditor& editor) {
  editor.Open(LayoutNamed(u"Germany_V1"));
  editor.Reload();
  for (KeySlot key = 0; key < kSlotCount; ++key) {
    if (editor.Codes(key).empty()) continue;
    for (int i = 1; i < kCodesPerKey; ++i)
      (void)editor.Assign(key, (key + i) % 72);
  }
}

// Building the image and changing to the default layout, as every opening of the dialog does.
void BM_OpenEditor(benchmark::State& state) {
  LayoutEditor editor;
  for (auto _ : state) {
    editor.Open(LayoutCatalogue::DefaultLayout());
    benchmark::DoNotOptimize(editor.Image().data());
  }
}
BENCHMARK(BM_OpenEditor);

void BM_ChangeLayout(benchmark::State& state) {
  LayoutEditor editor;
  editor.Open(LayoutCatalogue::DefaultLayout());
  const int layouts[] = {LayoutNamed(u"Germany_V1"), LayoutNamed(u"USA")};
  int next = 0;
  for (auto _ : state) {
    editor.ChangeLayout(layouts[next ^= 1]);
    benchmark::DoNotOptimize(editor.Image().data());
  }
}
BENCHMARK(BM_ChangeLayout);

void BM_PackFullImage(benchmark::State& state) {
  LayoutEditor editor;
  PrepareFullAssignments(editor);
  for (auto _ : state) {
    const PackResult result = editor.Pack();
    if (!result || result.bytesNeeded != kDataAreaSize)
      state.SkipWithError("did not fill the image");
    benchmark::DoNotOptimize(editor.Image().data());
  }
}
BENCHMARK(BM_PackFullImage);

// The layout change that clears the assignments comes with it, as in the dialog's loading.
void BM_UnpackFullImage(benchmark::State& state) {
  LayoutEditor editor;
  PrepareFullAssignments(editor);
  if (!editor.Pack()) state.SkipWithError("pack failed");
  for (auto _ : state) {
    const UnpackReport report = editor.RestoreAssignments(editor.Layout());
    if (report.keysLoaded != kMaxRemappedKeys) state.SkipWithError("not every key was loaded");
    benchmark::DoNotOptimize(editor.Text(0).data());
  }
}
BENCHMARK(BM_UnpackFullImage);

}  // namespace
}  // namespace quellmark
