#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "HidrawTestbed.h"
#include "KeyboardBridge.h"
#include "TransferBenchSupport.h"
#include "device/HidapiTransport.h"
#include "virtual/VirtualKeyboard.h"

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
  VirtualKeyboard keyboard;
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
  const std::vector<std::uint8_t> image = BenchImage();
  auto exchange = [&](const DeviceReport& report) {
    DeviceReport answer{};
    return ::write(fd, report.data(), report.size()) == kReportSize &&
           ::read(fd, answer.data(), answer.size()) == kReportSize && answer[2] == 1;
  };
  double cpu = 0;
  for (auto _ : state) {
    const double cpuBefore = ProcessCpuSeconds();
    bool ok = exchange(
        BuildImageHeader({Command::kBluetoothFirmware, kImageSize, ComputeImageSums(image)}));
    for (std::size_t block = 0; ok && block < kBlockChecks; ++block) {
      const std::span<const std::uint8_t> bytes =
          std::span(image).subspan(block * kImageBlockSize, kImageBlockSize);
      for (std::size_t offset = 0; ok && offset < bytes.size(); offset += kImageBytesPerReport) {
        const DeviceReport data =
            *BuildImageDataReport(bytes.subspan(offset, kImageBytesPerReport));
        ok = ::write(fd, data.data(), data.size()) == kReportSize;
      }
      ok = ok && exchange(BuildBlockCheck(ComputeImageSums(bytes)));
    }
    cpu += ProcessCpuSeconds() - cpuBefore;
    if (!ok) {
      state.SkipWithError("the bare loop failed");
      break;
    }
  }
  ::close(fd);
  const double reports = static_cast<double>(state.iterations() * (kReportsOut + kReportsIn));
  state.counters["cpu_us_per_report"] = cpu / reports * 1e6;
}
BENCHMARK(BM_Transfer64KiBBareLoop)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quellmark::bench
