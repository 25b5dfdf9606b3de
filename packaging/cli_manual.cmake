# Writes the manual page of aerotally-cli (OUTPUT) with help2man (HELP2MAN) from the
# program's (CLI) own --help, adding a COMMANDS section made of every command's
# --help and the hand-written sections of INCLUDE.
#   cmake -DCLI=... -DHELP2MAN=... -DINCLUDE=... -DOUTPUT=... -P cli_manual.cmake
get_filename_component(cli_dir ${CLI} DIRECTORY)
get_filename_component(cli_name ${CLI} NAME)
# Run through PATH, so that the usage lines name the program, not the build tree.
set(run ${CMAKE_COMMAND} -E env "PATH=${cli_dir}:$ENV{PATH}")

function(help_of out)
  execute_process(COMMAND ${run} ${cli_name} ${ARGN} --help
                  OUTPUT_VARIABLE text RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${cli_name} ${ARGN} --help failed")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# roff reads a backslash, and a leading dot or quote, as its own.
function(as_roff out text)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REPLACE "\n." "\n\\&." text "\n${text}")
  string(REPLACE "\n'" "\n\\&'" text "${text}")
  string(SUBSTRING "${text}" 1 -1 text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

help_of(top)
string(REGEX MATCH "\nSubcommands:\n(.*)" listing "${top}")
string(REGEX MATCHALL "\n  [a-z][a-z-]*" commands "\n${CMAKE_MATCH_1}")
list(TRANSFORM commands STRIP)

set(sections "[COMMANDS]\n")
foreach(command ${commands})
  help_of(help ${command})
  as_roff(help "${help}")
  string(APPEND sections ".SS ${command}\n.nf\n${help}.fi\n")
endforeach()
file(READ ${INCLUDE} hand_written)
get_filename_component(output_dir ${OUTPUT} DIRECTORY)
set(include_file ${output_dir}/aerotally-cli.h2m)
file(WRITE ${include_file} "${sections}\n${hand_written}")

execute_process(COMMAND ${run} ${HELP2MAN} --no-info --section=1
                        "--name=evaluate IL-2 Sturmovik console logs and prepare the game, on the terminal"
                        --include=${include_file} --output=${OUTPUT} ${cli_name}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "help2man failed for ${cli_name}")
endif()
