# SPDX-License-Identifier: GPL-3.0-or-later
# Layout configuration image: build, refresh, pack and unpack of a full image.
quellmark_bench(bench_layout_image SOURCES ${CMAKE_CURRENT_LIST_DIR}/LayoutImageBench.cpp)
