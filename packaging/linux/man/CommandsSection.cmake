# SPDX-License-Identifier: GPL-3.0-or-later
# cmake -DPROGRAM=path/to/quellmarkctl -DOUTPUT=file -P CommandsSection.cmake
# Writes a help2man include file whose COMMANDS section holds the --help of every subcommand,
# found by following the "Subcommands:" lists of the help texts, so that the manual page lists
# every subcommand and option the program has.

get_filename_component(program_name "${PROGRAM}" NAME)

function(run_help words out_var)
  execute_process(COMMAND ${PROGRAM} ${words} --help
                  OUTPUT_VARIABLE help ERROR_VARIABLE errors RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${words} --help failed (${status}): ${errors}")
  endif()
  set(${out_var} "${help}" PARENT_SCOPE)
endfunction()

# The names under "Subcommands:" and "Diagnosis:" (the groups the help lists commands in): one
# line each, two spaces in, until an empty line.
function(subcommands_of help out_var)
  set(names "")
  foreach(heading IN ITEMS Subcommands Diagnosis)
    string(FIND "${help}" "\n${heading}:\n" list_at)
    if(list_at EQUAL -1)
      continue()
    endif()
    string(SUBSTRING "${help}" ${list_at} -1 list)
    string(REGEX REPLACE "^\n${heading}:\n" "" list "${list}")
    string(REGEX REPLACE "\n\n.*" "" list "${list}")
    string(REPLACE ";" "," list "${list}")
    string(REPLACE "\n" ";" lines "${list}")
    foreach(line IN LISTS lines)
      if(line MATCHES "^  ([a-z][a-z0-9-]*)( |$)")
        list(APPEND names "${CMAKE_MATCH_1}")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${names}" PARENT_SCOPE)
endfunction()

# Text as roff: backslashes printed, no line read as a request, hyphens as hyphens.
function(roff_escape text out_var)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()

# One subsection per command: its description as prose, the rest of its help as printed.
function(describe words)
  run_help("${words}" help)
  string(REPLACE ";" " " title "${words}")
  string(FIND "${help}" "Usage:" usage_at)
  string(SUBSTRING "${help}" 0 ${usage_at} description)
  string(SUBSTRING "${help}" ${usage_at} -1 rest)
  string(STRIP "${description}" description)
  string(STRIP "${rest}" rest)
  roff_escape("${description}" description)
  roff_escape("${rest}" rest)
  set_property(GLOBAL APPEND_STRING PROPERTY commands_section
               ".SS \"${program_name} ${title}\"\n${description}\n.PP\n.nf\n${rest}\n.fi\n")
  subcommands_of("${help}" names)
  foreach(name IN LISTS names)
    describe("${words};${name}")
  endforeach()
endfunction()

run_help("" top)
subcommands_of("${top}" names)
if(NOT names)
  message(FATAL_ERROR "${PROGRAM} --help lists no subcommands")
endif()
foreach(name IN LISTS names)
  describe("${name}")
endforeach()
get_property(section GLOBAL PROPERTY commands_section)
file(WRITE "${OUTPUT}" "[COMMANDS]\n${section}")
