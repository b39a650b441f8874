# SPDX-License-Identifier: GPL-3.0-or-later
# Runs lupdate over the sources into copies of the .ts files and fails when a copy differs from
# its original: a text in the sources that the .ts files lack, or one they still have that the
# sources lost. Run `ninja update_translations` and translate what it marks unfinished.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(stale)
foreach(ts ${TS_FILES})
  get_filename_component(name ${ts} NAME)
  file(COPY ${ts} DESTINATION ${WORK_DIR})
  execute_process(COMMAND ${LUPDATE} @${SOURCES_LIST} -ts ${WORK_DIR}/${name} ${OPTIONS}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed for ${name}:\n${output}")
  endif()
  file(READ ${ts} before)
  file(READ ${WORK_DIR}/${name} after)
  if(NOT before STREQUAL after)
    execute_process(COMMAND diff -u ${ts} ${WORK_DIR}/${name} OUTPUT_VARIABLE difference)
    message("${name} is not up to date with the sources:\n${difference}")
    list(APPEND stale ${name})
  endif()
endforeach()
if(stale)
  message(FATAL_ERROR "Out of date: ${stale}. Run `ninja update_translations` and translate "
                      "what it marks unfinished.")
endif()
