# SPDX-License-Identifier: GPL-3.0-or-later
# cmake "-DCOMMAND=program;arg..." -DOUTPUT=file -P RunToFile.cmake
# Runs COMMAND and writes what it prints to OUTPUT; fails the build when COMMAND fails.
execute_process(COMMAND ${COMMAND} OUTPUT_VARIABLE printed ERROR_VARIABLE errors
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${COMMAND} failed (${status}): ${errors}")
endif()
file(WRITE "${OUTPUT}" "${printed}")
