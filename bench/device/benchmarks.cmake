# SPDX-License-Identifier: GPL-3.0-or-later
# Device link: exchange rate and CPU per exchange, and the CPU an idle connected link uses.
quellmark_bench(bench_device_link SOURCES ${CMAKE_CURRENT_LIST_DIR}/VirtualLinkBench.cpp)

# The same through hidapi on a hidraw node that umockdev emulates. Run it under the wrapper:
#   umockdev-wrapper bench/bench_device_hidraw
if(TARGET quellmark_hidraw_testbed)
  quellmark_bench(bench_device_hidraw
    SOURCES ${CMAKE_CURRENT_LIST_DIR}/HidrawLinkBench.cpp
    LIBS quellmark_hidraw_testbed)
endif()
