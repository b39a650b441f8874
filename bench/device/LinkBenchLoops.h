// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "ProcessUsage.h"
#include "device/DeviceCommands.h"
#include "device/DeviceLink.h"

namespace quellmark::bench {

// Read-counter exchanges (send, then wait for the reply) back to back on a connected link.
// Register with MeasureProcessCPUTime() and UseRealTime(): the link's reader and writer threads
// and the keyboard's side do most of the work, so the CPU column is the whole process's per
// exchange, and exchanges_per_second counts against the wall clock. Each exchange is two
// reports, the command and its answer; the per-report counters divide by both.
inline void RunReadCounterExchanges(benchmark::State& state, DeviceLink& link) {
  if (!link.IsConnected()) {
    state.SkipWithError("the keyboard was not found");
    return;
  }
  const ProcessUsage before = ProcessUsage::Now();
  for (auto _ : state) {
    if (!ReadCounter(link)) {
      state.SkipWithError("an exchange failed");
      return;
    }
  }
  const ProcessUsage used = ProcessUsage::Now() - before;
  const double reports = 2.0 * static_cast<double>(state.iterations());
  state.counters["exchanges_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["cpu_us_per_report"] = used.cpuSeconds / reports * 1e6;
  state.counters["switches_per_report"] = used.contextSwitches / reports;
}

// CPU time the whole process uses over |idle| seconds of doing nothing itself, and how often its
// threads were switched meanwhile. Register with Iterations(1).
inline void MeasureIdleProcess(benchmark::State& state, std::chrono::seconds idle) {
  auto cpuMicroseconds = [](const rusage& usage) {
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e6 +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  };
  rusage before{};
  rusage after{};
  for (auto _ : state) {
    getrusage(RUSAGE_SELF, &before);
    std::this_thread::sleep_for(idle);  // the idle period being measured
    getrusage(RUSAGE_SELF, &after);
  }
  state.counters["idle_seconds"] = static_cast<double>(idle.count());
  state.counters["idle_cpu_ms"] = (cpuMicroseconds(after) - cpuMicroseconds(before)) / 1000.0;
  state.counters["context_switches"] = static_cast<double>((after.ru_nvcsw - before.ru_nvcsw) +
                                                           (after.ru_nivcsw - before.ru_nivcsw));
}

// The same while |link| sits connected and idle.
inline void MeasureIdleLink(benchmark::State& state, DeviceLink& link, std::chrono::seconds idle) {
  if (!link.IsConnected()) {
    state.SkipWithError("the keyboard was not found");
    return;
  }
  MeasureIdleProcess(state, idle);
  if (!link.IsConnected()) state.SkipWithError("the link closed while idle");
}

}  // namespace quellmark::bench
