# SPDX-License-Identifier: GPL-3.0-or-later
# Benchmarks of the program as a user starts it.
quellmark_bench(app_startup_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/StartupBenchmark.cpp)
add_dependencies(app_startup_bench quellmark)
target_compile_definitions(app_startup_bench PRIVATE QUELLMARK_PROGRAM="$<TARGET_FILE:quellmark>")

# The longest stall of the GUI event loop while the window sends a firmware image or a layout.
quellmark_bench(bench_app_transfer_stall SOURCES ${CMAKE_CURRENT_LIST_DIR}/TransferStallBench.cpp
                LIBS quellmark_gui)

# Opening the layout dialog with its 224 key buttons.
quellmark_bench(bench_layout_dialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/LayoutDialogBench.cpp
                LIBS quellmark_gui)

# The session in each window state: a keyboard plugged in counted, an unplug shown, and how long
# SIGTERM takes to end the program.
quellmark_bench(bench_app_session SOURCES ${CMAKE_CURRENT_LIST_DIR}/SessionBench.cpp
                LIBS quellmark_gui)
