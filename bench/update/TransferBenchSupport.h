// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "ProcessUsage.h"
#include "device/DeviceLink.h"
#include "update/ImageFraming.h"
#include "update/ImageTransfer.h"
#include "update/MemoryImageSource.h"

namespace quellmark::bench {

inline constexpr std::size_t kImageSize = std::size_t{64} * 1024;

inline std::vector<std::uint8_t> BenchImage() {
  std::vector<std::uint8_t> image(kImageSize);
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<std::uint8_t>(i * 13 + 5);
  return image;
}

// Reports that cross the link for one image: header, data reports, block checks, and the
// answers to the header and to each block check.
inline constexpr std::size_t kDataReports = kImageSize / kImageBytesPerReport;
inline constexpr std::size_t kBlockChecks = kImageSize / kImageBlockSize;
inline constexpr std::size_t kReportsOut = 1 + kDataReports + kBlockChecks;
inline constexpr std::size_t kReportsIn = 1 + kBlockChecks;

inline double ProcessCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Per report over a whole run: CPU, context switches and wall time.
inline void ReportPerReportCounters(benchmark::State& state, double cpuSeconds, double switches,
                                    double wallSeconds) {
  const double reports = static_cast<double>(state.iterations() * (kReportsOut + kReportsIn));
  state.counters["reports_per_second"] = reports / wallSeconds;
  state.counters["cpu_us_per_report"] = cpuSeconds / reports * 1e6;
  state.counters["switches_per_report"] = switches / reports;
  state.counters["cpu_share_of_wall"] = cpuSeconds / wallSeconds;
}

// Transfers the 64 KiB image once per iteration and reports the rate of reports, the CPU and
// the context switches per report, and the CPU share of the wall time. Register with
// UseRealTime().
inline void RunTransfers(benchmark::State& state, DeviceLink& link) {
  if (!link.IsConnected()) {
    state.SkipWithError("the keyboard was not found");
    return;
  }
  const std::vector<std::uint8_t> image = BenchImage();
  double cpu = 0;
  double wall = 0;
  double switches = 0;
  for (auto _ : state) {
    MemoryImageSource source(image);
    const double switchesBefore = ProcessUsage::Now().contextSwitches;
    const double cpuBefore = ProcessCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    const TransferOutcome outcome =
        TransferImage(link, Command::kBluetoothFirmware, source, {}, {});
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    cpu += ProcessCpuSeconds() - cpuBefore;
    switches += ProcessUsage::Now().contextSwitches - switchesBefore;
    if (!outcome.Completed()) {
      state.SkipWithError(DescribeOutcome(outcome).English().c_str());
      return;
    }
  }
  ReportPerReportCounters(state, cpu, switches, wall);
}

}  // namespace quellmark::bench
