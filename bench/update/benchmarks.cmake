# SPDX-License-Identifier: GPL-3.0-or-later
# Image transfer: 64 KiB to the virtual keyboard paced like USB full speed and unpaced.
quellmark_bench(bench_update_transfer SOURCES ${CMAKE_CURRENT_LIST_DIR}/VirtualTransferBench.cpp)

# The same through hidapi on an emulated hidraw node, against a bare write/read loop and a bare
# hidapi client. Run it under the wrapper: umockdev-wrapper bench/bench_update_hidraw
if(TARGET quellmark_hidraw_testbed)
  quellmark_bench(bench_update_hidraw
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/HidrawTransferBench.cpp
    LIBS quellmark_hidraw_testbed PkgConfig::HIDAPI)
endif()
