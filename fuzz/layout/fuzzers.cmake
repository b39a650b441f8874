# SPDX-License-Identifier: GPL-3.0-or-later
# The layout fuzzers:
#   fuzz_unpack_assignments  UnpackAssignments over arbitrary 4096-byte images (seeds in corpus/)
#   fuzz_read_layout_file    a layout file read as `quellmarkctl layout show` reads it, after one
#                            byte that chooses the layout (seeds in read_corpus/)
#   fuzz_read_shared_layout  a layout file's text read, built and exported again (seeds in
#                            shared_corpus/)
# Run: ./fuzz_unpack_assignments -max_total_time=30 -rss_limit_mb=2048 CORPUS_DIR
# The layout sources are compiled into each target itself, so the code under test carries the
# fuzzer's coverage and the address sanitizer.
get_target_property(fuzz_layout_sources quellmark_layout SOURCES)

foreach(target_and_source
        "fuzz_unpack_assignments;FuzzUnpackAssignments.cpp"
        "fuzz_read_layout_file;FuzzReadLayoutFile.cpp"
        "fuzz_read_shared_layout;FuzzReadSharedLayout.cpp")
  list(GET target_and_source 0 target)
  list(GET target_and_source 1 source)
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${source}
                           ${CMAKE_CURRENT_LIST_DIR}/FuzzOptions.cpp ${fuzz_layout_sources})
  target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../src)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer,address -fno-omit-frame-pointer)
  # The checks in the target itself need no coverage: it would only slow every input down.
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/${source} TARGET_DIRECTORY ${target}
                              PROPERTIES COMPILE_OPTIONS -fsanitize-coverage=0)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer,address)
  target_link_libraries(${target} PRIVATE quellmark_util Iconv::Iconv Qt6::Core quellmark_warnings)
endforeach()
