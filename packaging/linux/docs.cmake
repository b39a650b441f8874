# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages and the shell completions, made at build time from the programs' own --help
# and option tables so that they cannot drift from them, and installed with the programs.
option(QUELLMARK_MANPAGES "Make the manual pages with help2man" ON)
set(QUELLMARK_DOCS_DIR ${PROJECT_BINARY_DIR}/docs)
file(MAKE_DIRECTORY ${QUELLMARK_DOCS_DIR})
set(man_dir ${CMAKE_CURRENT_LIST_DIR}/man)

# help2man runs the programs, which must not need a display or leave sanitizer reports behind.
# man indents a page's text by 7 columns: help folded to 72 keeps it within 80.
set(run_program ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QUELLMARK_HELP_WIDTH=72
                "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0")

# quellmarkctl completion bash|zsh prints the script that completes its commands and options.
set(bash_completion ${QUELLMARK_DOCS_DIR}/quellmarkctl.bash)
set(zsh_completion ${QUELLMARK_DOCS_DIR}/_quellmarkctl)
foreach(shell bash zsh)
  if(shell STREQUAL bash)
    set(output ${bash_completion})
  else()
    set(output ${zsh_completion})
  endif()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${run_program} ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:quellmarkctl>;completion;${shell}"
            -DOUTPUT=${output} -P ${man_dir}/RunToFile.cmake
    DEPENDS quellmarkctl ${man_dir}/RunToFile.cmake
    COMMENT "Making the ${shell} completion of quellmarkctl"
    VERBATIM)
endforeach()
set(doc_outputs ${bash_completion} ${zsh_completion})
install(FILES ${bash_completion} DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME quellmarkctl)
# Debian's zsh reads its packages' completions from vendor-completions under /usr; every zsh
# reads site-functions under /usr/local, where vendor-completions is in no fpath.
if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(zsh_completion_dir ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
else()
  set(zsh_completion_dir ${CMAKE_INSTALL_DATADIR}/zsh/site-functions)
endif()
install(FILES ${zsh_completion} DESTINATION ${zsh_completion_dir})

# help2man PROGRAM TARGET "what it is" [include files...]: PROGRAM.1.gz, compressed as Debian
# wants it (-9n: no name or time stamp, so the same page makes the same bytes).
function(quellmark_manpage program target summary)
  set(page ${QUELLMARK_DOCS_DIR}/${program}.1)
  set(includes "")
  foreach(include ${ARGN})
    list(APPEND includes --include ${include})
  endforeach()
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${run_program} ${HELP2MAN} --no-info --name=${summary} ${includes}
            --output=${page} $<TARGET_FILE:${target}>
    COMMAND gzip -9nf ${page}
    DEPENDS ${target} ${ARGN}
    COMMENT "Making the manual page of ${program}"
    VERBATIM)
  set_property(DIRECTORY APPEND PROPERTY quellmark_pages ${page}.gz)
endfunction()

if(QUELLMARK_MANPAGES)
  find_program(HELP2MAN help2man)
  find_program(GZIP gzip REQUIRED)
  if(NOT HELP2MAN)
    message(FATAL_ERROR "help2man makes the manual pages (scripts/install-deps.sh installs it); "
                        "-DQUELLMARK_MANPAGES=OFF builds without them")
  endif()
  set(commands_include ${QUELLMARK_DOCS_DIR}/quellmarkctl-commands.h2m)
  add_custom_command(
    OUTPUT ${commands_include}
    COMMAND ${run_program} ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:quellmarkctl>
            -DOUTPUT=${commands_include} -P ${man_dir}/CommandsSection.cmake
    DEPENDS quellmarkctl ${man_dir}/CommandsSection.cmake
    COMMENT "Gathering the help of every quellmarkctl command"
    VERBATIM)
  # The commands first: help2man places other sections in the order it meets them.
  quellmark_manpage(quellmarkctl quellmarkctl "talk to a Quellmark keyboard from scripts and terminals"
                    ${commands_include} ${man_dir}/quellmarkctl.h2m)
  if(TARGET quellmark)
    quellmark_manpage(quellmark quellmark "desktop utility for the Quellmark USB keyboard"
                      ${man_dir}/quellmark.h2m)
  endif()
  get_property(pages DIRECTORY PROPERTY quellmark_pages)
  list(APPEND doc_outputs ${pages})
  install(FILES ${pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

add_custom_target(quellmark_docs ALL DEPENDS ${doc_outputs})

# The README, which quellmarkctl's --help points to for what a recording holds.
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/quellmark)
