#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the link's exchange and transfer benchmarks twice: free to use every CPU, and pinned to
# one (taskset -c 0), where every hand-off between threads is a context switch. Each prints
# cpu_us_per_report and switches_per_report. The hidraw ones need umockdev-wrapper.
#   scripts/run-link-benchmarks.sh [build folder, default out/normal]
set -eu
build=${1:-out/normal}
for pin in "" "taskset -c 0"; do
  echo "=== ${pin:-unpinned}"
  $pin "$build/bench/bench_device_link" --benchmark_filter=Exchange
  $pin "$build/bench/bench_update_transfer"
  if [ -x "$build/bench/bench_update_hidraw" ]; then
    # One transfer through umockdev varies a lot from run to run: take the median of three.
    $pin umockdev-wrapper "$build/bench/bench_update_hidraw" --benchmark_repetitions=3 \
      --benchmark_report_aggregates_only=true
    $pin umockdev-wrapper "$build/bench/bench_device_hidraw" --benchmark_filter=Exchange
  fi
done
