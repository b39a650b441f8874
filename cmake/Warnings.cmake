# Applied to every target of ours through quellmark_warnings.
add_library(quellmark_warnings INTERFACE)
target_compile_options(quellmark_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)
if(QUELLMARK_WERROR)
  target_compile_options(quellmark_warnings INTERFACE -Werror)
endif()
