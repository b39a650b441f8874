# SPDX-License-Identifier: GPL-3.0-or-later
# Applied to every target of ours through quellmark_warnings.
add_library(quellmark_warnings INTERFACE)
target_compile_options(quellmark_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # clang's -Wconversion also warns on every signed/unsigned mix, which gcc's leaves out for C++;
  # both builds check the same set.
  target_compile_options(quellmark_warnings INTERFACE -Wno-sign-conversion)
endif()
if(QUELLMARK_WERROR)
  target_compile_options(quellmark_warnings INTERFACE -Werror)
endif()
