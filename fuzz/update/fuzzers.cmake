# SPDX-License-Identifier: GPL-3.0-or-later
# fuzz_image_transfer: the image transfer against a scripted keyboard that answers from the
# input. Run: ./fuzz_image_transfer -max_total_time=60 -rss_limit_mb=2048 CORPUS_DIR
# (seeds in fuzz/update/corpus). The update sources are compiled into the target; the device
# library is linked as it is.
get_target_property(fuzz_update_sources quellmark_update SOURCES)

add_executable(fuzz_image_transfer
  ${CMAKE_CURRENT_LIST_DIR}/FuzzImageTransfer.cpp
  ${fuzz_update_sources})
target_include_directories(fuzz_image_transfer PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../src)
target_compile_options(fuzz_image_transfer PRIVATE
  -fsanitize=fuzzer,address -fno-omit-frame-pointer)
target_link_options(fuzz_image_transfer PRIVATE -fsanitize=fuzzer,address)
target_link_libraries(fuzz_image_transfer PRIVATE quellmark_device quellmark_warnings)
