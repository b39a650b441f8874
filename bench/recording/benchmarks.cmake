# SPDX-License-Identifier: GPL-3.0-or-later
# What recording the traffic costs a transfer, with and without the recording transport.
quellmark_bench(bench_recording_overhead
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/RecordingOverheadBench.cpp)
