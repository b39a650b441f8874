// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <hidapi.h>
#include <unistd.h>

#include <chrono>
#include <memory>

#include "HidrawTestbed.h"
#include "KeyboardBridge.h"
#include "TransferBenchSupport.h"
#include "device/HidapiTransport.h"
#include "support/TestKeyboard.h"

namespace quellmark::bench {
namespace {

using testing::HidrawTestbed;
using testing::KeyboardBridge;

// The virtual keyboard behind an emulated hidraw node. umockdev carries every read and write
// through a socket, which bounds both figures below.
class HidrawKeyboard {
 public:
  HidrawKeyboard() {
    node = testbed.Add(
        {kKeyboardVendorId, kKeyboardProductId, kKeyboardRelease, "Quellmark Keyboard"});
    bridge = std::make_unique<KeyboardBridge>(node.deviceFd, keyboard);
  }

  HidrawTestbed testbed;
  testing::MockHidraw node;
  TestKeyboard keyboard;
  std::unique_ptr<KeyboardBridge> bridge;
};

bool UnderWrapper(benchmark::State& state, const HidrawKeyboard& hidraw) {
  if (hidraw.testbed.Active()) return true;
  state.SkipWithError("run under umockdev-wrapper");
  return false;
}

// The transfer engine on the link, through hidapi.
void BM_Transfer64KiBHidapi(benchmark::State& state) {
  HidrawKeyboard hidraw;
  if (!UnderWrapper(state, hidraw)) return;
  HidapiTransport transport;
  {
    DeviceLink link(transport);
    link.FindDevice();
    RunTransfers(state, link);
  }
}
BENCHMARK(BM_Transfer64KiBHidapi)->UseRealTime()->Unit(benchmark::kMillisecond);

// The transfer's framing without the link or the engine: the header and its answer, the data
// reports, and a block check with its answer after every block, all on the calling thread.
// |write| sends one report; |read| takes one answer into its argument.
template <typename Write, typename Read>
void RunBareTransfers(benchmark::State& state, Write write, Read read) {
  const std::vector<std::uint8_t> image = BenchImage();
  auto exchange = [&](const DeviceReport& report) {
    DeviceReport answer{};
    return write(report) && read(answer) && answer[2] == 1;
  };
  double cpu = 0;
  double wall = 0;
  double switches = 0;
  for (auto _ : state) {
    const double switchesBefore = ProcessUsage::Now().contextSwitches;
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    bool ok = exchange(
        BuildImageHeader({Command::kBluetoothFirmware, kImageSize, ComputeImageSums(image)}));
    for (std::size_t block = 0; ok && block < kBlockChecks; ++block) {
      const std::span<const std::uint8_t> bytes =
          std::span(image).subspan(block * kImageBlockSize, kImageBlockSize);
      for (std::size_t offset = 0; ok && offset < bytes.size(); offset += kImageBytesPerReport)
        ok = write(*BuildImageDataReport(bytes.subspan(offset, kImageBytesPerReport)));
      ok = ok && exchange(BuildBlockCheck(ComputeImageSums(bytes)));
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    cpu += ProcessCpuSeconds() - cpuBefore;
    switches += ProcessUsage::Now().contextSwitches - switchesBefore;
    if (!ok) {
      state.SkipWithError("the bare loop failed");
      return;
    }
  }
  ReportPerReportCounters(state, cpu, switches, wall);
}

// The same reports as a bare loop of write and read calls on the node: the floor the link and
// the engine are measured against.
void BM_Transfer64KiBBareLoop(benchmark::State& state) {
  HidrawKeyboard hidraw;
  if (!UnderWrapper(state, hidraw)) return;
  const int fd = ::open(hidraw.node.nodePath.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) {
    state.SkipWithError("cannot open the node");
    return;
  }
  RunBareTransfers(
      state,
      [&](const DeviceReport& report) {
        return ::write(fd, report.data(), report.size()) == kReportSize;
      },
      [&](DeviceReport& answer) {
        return ::read(fd, answer.data(), answer.size()) == kReportSize;
      });
  ::close(fd);
}
BENCHMARK(BM_Transfer64KiBBareLoop)->UseRealTime()->Unit(benchmark::kMillisecond);

// A bare hidapi client doing the same: hid_write and hid_read_timeout on the calling thread, as a
// program without the link's threads would. The link's figures above are held against this one.
void BM_Transfer64KiBBareHidapi(benchmark::State& state) {
  HidrawKeyboard hidraw;
  if (!UnderWrapper(state, hidraw)) return;
  hid_device* device = hid_open_path(hidraw.node.nodePath.c_str());
  if (device == nullptr) {
    state.SkipWithError("hidapi cannot open the node");
    return;
  }
  RunBareTransfers(
      state,
      [&](const DeviceReport& report) {
        return hid_write(device, report.data(), report.size()) == kReportSize;
      },
      [&](DeviceReport& answer) {
        return hid_read_timeout(device, answer.data(), answer.size(), 500) == kReportSize;
      });
  hid_close(device);
}
BENCHMARK(BM_Transfer64KiBBareHidapi)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quellmark::bench
