# fuzz_unpack_assignments: UnpackAssignments over arbitrary 4096-byte images.
# Run: ./fuzz_unpack_assignments -max_total_time=60 -rss_limit_mb=2048 CORPUS_DIR
# (seeds in fuzz/layout/corpus). The layout sources are compiled into the target itself, so the
# code under test carries the fuzzer's coverage and the address sanitizer.
get_target_property(fuzz_layout_sources quellmark_layout SOURCES)

add_executable(fuzz_unpack_assignments
  ${CMAKE_CURRENT_LIST_DIR}/FuzzUnpackAssignments.cpp
  ${fuzz_layout_sources})
target_include_directories(fuzz_unpack_assignments PRIVATE ${CMAKE_CURRENT_LIST_DIR}/../../src)
target_compile_options(fuzz_unpack_assignments PRIVATE
  -fsanitize=fuzzer,address -fno-omit-frame-pointer)
target_link_options(fuzz_unpack_assignments PRIVATE -fsanitize=fuzzer,address)
target_link_libraries(fuzz_unpack_assignments PRIVATE Iconv::Iconv Qt6::Core quellmark_warnings)
