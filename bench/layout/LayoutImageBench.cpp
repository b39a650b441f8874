// Build, refresh, pack and unpack of a full layout configuration: every key that can carry codes
// remapped, with as many codes as the data area holds (104 keys of 26 codes: 2912 bytes).
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "layout/AssignmentEditing.h"
#include "layout/AssignmentPacking.h"
#include "layout/KeyAssignments.h"
#include "layout/KeyRecords.h"
#include "layout/LayoutCatalogue.h"
#include "layout/LayoutConfigImage.h"
#include "layout/LayoutEditorState.h"

namespace quellmark {
namespace {

constexpr int kCodesPerKey = 26;  // (2912 - 104 * 2) / 104

int LayoutNamed(std::u16string_view name) {
  const std::optional<int> layout = LayoutCatalogue::FindLayout(name);
  if (!layout) std::abort();
  return *layout;
}

// The dialog after a layout change to Germany_V1, every key given 26 codes.
void PrepareFullAssignments() {
  ResetLayoutEditorState();
  BuildLayoutConfigImage();
  RefreshKeyRecords(LayoutNamed(u"Germany_V1"));
  StoreKeyRecords();
  ReloadKeyAssignments();
  for (KeySlot key = 0; key < kSlotCount; ++key) {
    if (g_assignedCount[static_cast<std::size_t>(key)] == 0) continue;
    for (int i = 1; i < kCodesPerKey; ++i)
      AppendKeyToAssignment(key, (key + i) % 72);
  }
}

void BM_BuildLayoutConfigImage(benchmark::State& state) {
  ResetLayoutEditorState();
  for (auto _ : state) {
    BuildLayoutConfigImage();
    benchmark::DoNotOptimize(g_layoutConfigImage.data());
  }
}
BENCHMARK(BM_BuildLayoutConfigImage);

void BM_RefreshAndStoreKeyRecords(benchmark::State& state) {
  ResetLayoutEditorState();
  BuildLayoutConfigImage();
  const int layouts[] = {LayoutNamed(u"Germany_V1"), LayoutNamed(u"USA")};
  int next = 0;
  for (auto _ : state) {
    RefreshKeyRecords(layouts[next ^= 1]);
    StoreKeyRecords();
    benchmark::DoNotOptimize(g_layoutConfigImage.data());
  }
}
BENCHMARK(BM_RefreshAndStoreKeyRecords);

void BM_PackFullImage(benchmark::State& state) {
  PrepareFullAssignments();
  for (auto _ : state) {
    const PackResult result = PackAssignments();
    if (!result || result.bytesNeeded != kDataAreaSize)
      state.SkipWithError("did not fill the image");
    benchmark::DoNotOptimize(g_layoutConfigImage.data());
  }
}
BENCHMARK(BM_PackFullImage);

// Clearing comes with it, as in the layout dialog's loading.
void BM_UnpackFullImage(benchmark::State& state) {
  PrepareFullAssignments();
  if (!PackAssignments()) state.SkipWithError("pack failed");
  for (auto _ : state) {
    ClearKeyAssignments();
    const UnpackReport report = UnpackAssignments();
    if (report.keysLoaded != kMaxRemappedKeys) state.SkipWithError("not every key was loaded");
    benchmark::DoNotOptimize(g_assignmentText.data());
  }
}
BENCHMARK(BM_UnpackFullImage);

}  // namespace
}  // namespace quellmark
