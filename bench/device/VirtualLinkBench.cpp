// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>

#include "LinkBenchLoops.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::bench {
namespace {

// A link found on the virtual keyboard, which answers at once (no report pacing).
struct VirtualLink {
  VirtualLink() { link.FindDevice(); }

  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  DeviceLink link{transport};
};

void BM_ReadCounterExchange(benchmark::State& state) {
  VirtualLink virtualLink;
  RunReadCounterExchanges(state, virtualLink.link);
}
BENCHMARK(BM_ReadCounterExchange)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_IdleConnectedLink(benchmark::State& state) {
  VirtualLink virtualLink;
  MeasureIdleLink(state, virtualLink.link, std::chrono::seconds(10));
}
BENCHMARK(BM_IdleConnectedLink)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quellmark::bench
