// SPDX-License-Identifier: GPL-3.0-or-later
// What recording costs a transfer: the same 64 KiB image to the virtual keyboard, with and
// without the recording transport in between (writing to a file in the temporary folder). Paced
// like USB full speed, as a real keyboard takes reports, and unpaced, where the program's own CPU
// per report shows. Compare wall time and cpu_us_per_report between the /0 (plain) and /1
// (recorded) runs of each.
#include <filesystem>
#include <memory>
#include <string>

#include "../update/TransferBenchSupport.h"
#include "recording/RecordingTransport.h"
#include "recording/RecordingWriter.h"
#include "support/TestKeyboard.h"
#include "virtual/VirtualTransport.h"

namespace quellmark::bench {
namespace {

struct Setup {
  Setup(std::chrono::microseconds interval, bool recorded) {
    keyboard.SetReportInterval(interval);
    HidTransport* used = &transport;
    if (recorded) {
      file = std::filesystem::temp_directory_path() / "quellmark-bench-recording.jsonl";
      auto created = RecordingWriter::Create(file.string(), "bench", "0");
      if (!created) return;
      writer = std::move(*created);
      recording = std::make_unique<RecordingTransport>(transport, *writer);
      used = recording.get();
    }
    link = std::make_unique<DeviceLink>(*used);
    link->FindDevice();
  }
  ~Setup() {
    link.reset();
    if (writer) writer->Close();
    std::error_code ignored;
    if (!file.empty()) std::filesystem::remove(file, ignored);
  }

  TestKeyboard keyboard;
  VirtualTransport transport{keyboard};
  std::filesystem::path file;
  std::unique_ptr<RecordingWriter> writer;
  std::unique_ptr<RecordingTransport> recording;
  std::unique_ptr<DeviceLink> link;
};

void BM_Transfer64KiBPaced(benchmark::State& state) {
  Setup setup(std::chrono::milliseconds(1), state.range(0) != 0);
  RunTransfers(state, *setup.link);
}
BENCHMARK(BM_Transfer64KiBPaced)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_Transfer64KiBUnpaced(benchmark::State& state) {
  Setup setup(std::chrono::microseconds(0), state.range(0) != 0);
  RunTransfers(state, *setup.link);
}
BENCHMARK(BM_Transfer64KiBUnpaced)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quellmark::bench
