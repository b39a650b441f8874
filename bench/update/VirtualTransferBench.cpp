// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>

#include "TransferBenchSupport.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::bench {
namespace {

struct VirtualLink {
  explicit VirtualLink(std::chrono::microseconds interval) {
    keyboard.SetReportInterval(interval);
    link.FindDevice();
  }
  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  DeviceLink link{transport};
};

// Paced like a USB full-speed interrupt endpoint: one report per millisecond each way. The floor
// is one millisecond for every report out and every answer in.
void BM_Transfer64KiBPaced(benchmark::State& state) {
  VirtualLink virtualLink(std::chrono::milliseconds(1));
  RunTransfers(state, virtualLink.link);
  const double floorSeconds = static_cast<double>(kReportsOut + kReportsIn) / 1000.0;
  state.counters["floor_s"] = floorSeconds;
  state.counters["share_of_floor"] = benchmark::Counter(
      floorSeconds * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Transfer64KiBPaced)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// Unpaced: what the program's own side costs per report.
void BM_Transfer64KiBUnpaced(benchmark::State& state) {
  VirtualLink virtualLink(std::chrono::microseconds(0));
  RunTransfers(state, virtualLink.link);
}
BENCHMARK(BM_Transfer64KiBUnpaced)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quellmark::bench
