# SPDX-License-Identifier: GPL-3.0-or-later
# With CMAKE_UNITY_BUILD on, each target compiles its sources in batches, one translation unit
# each: the Qt, standard library and GoogleTest headers are parsed, and their templates
# instantiated, once a batch instead of once a file. The sanitizer builds and clang-tidy use it
# (one batch a target, so two files of one target must not define the same name in their
# anonymous namespaces); the test programs always compile so (tests/CMakeLists.txt), and
# the package build compiles each file of the programs alone, which keeps their includes honest.
# Including a .cpp is what a batch is for, so clang-tidy is told so where it happens.
function(quellmark_unity_lint_targets dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      set_property(TARGET ${target} PROPERTY UNITY_BUILD_CODE_BEFORE_INCLUDE
                   "// NOLINTNEXTLINE(bugprone-suspicious-include)")
    endif()
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    quellmark_unity_lint_targets("${subdir}")
  endforeach()
endfunction()
