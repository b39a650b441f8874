// SPDX-License-Identifier: GPL-3.0-or-later
#include <chrono>
#include <cstdio>
#include <memory>

#include "HidrawTestbed.h"
#include "KeyboardBridge.h"
#include "LinkBenchLoops.h"
#include "device/HidapiTransport.h"
#include "support/TestKeyboard.h"

namespace quellmark::bench {
namespace {

using testing::HidrawTestbed;
using testing::KeyboardBridge;

// A link found through hidapi on an emulated hidraw node, served by the virtual keyboard.
// umockdev forwards each read and write on the node through a socket, which bounds the rate.
class HidrawLink {
 public:
  explicit HidrawLink(bool connect = true) {
    const testing::MockHidraw node = testbed.Add(
        {kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease, "Quellmark Keyboard"});
    bridge = std::make_unique<KeyboardBridge>(node.deviceFd, keyboard);
    link = std::make_unique<DeviceLink>(transport);
    if (connect) link->FindDevice();
  }
  ~HidrawLink() { link.reset(); }  // closes the node before the bridge and testbed go

  HidrawTestbed testbed;
  TestKeyboard keyboard;
  std::unique_ptr<KeyboardBridge> bridge;
  HidapiTransport transport;
  std::unique_ptr<DeviceLink> link;
};

bool UnderWrapper(benchmark::State& state, const HidrawLink& hidraw) {
  if (hidraw.testbed.Active()) return true;
  state.SkipWithError("run under umockdev-wrapper");
  return false;
}

void BM_ReadCounterExchange(benchmark::State& state) {
  HidrawLink hidraw;
  if (!UnderWrapper(state, hidraw)) return;
  RunReadCounterExchanges(state, *hidraw.link);
}
BENCHMARK(BM_ReadCounterExchange)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

void BM_IdleConnectedLink(benchmark::State& state) {
  HidrawLink hidraw;
  if (!UnderWrapper(state, hidraw)) return;
  MeasureIdleLink(state, *hidraw.link, std::chrono::seconds(10));
}
BENCHMARK(BM_IdleConnectedLink)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor under the figures above: testbed, bridge and an unconnected link, all idle.
void BM_IdleTestbedOnly(benchmark::State& state) {
  HidrawLink hidraw(/*connect=*/false);
  if (!UnderWrapper(state, hidraw)) return;
  MeasureIdleProcess(state, std::chrono::seconds(10));
}
BENCHMARK(BM_IdleTestbedOnly)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quellmark::bench
