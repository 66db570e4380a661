# Checks how scripts/run reads its command line: options before or after the
# script, --help, and errors (exit status 2, with the usage) for an unknown
# option, a missing or malformed release and a second script. With RELEASE
# set it also runs examples/primitives/rays.ms with the release given after
# the script and compares the output with rays.expected.
#
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DRELEASES=... [-DRELEASE=15000]
#         -P CheckRunArguments.cmake
foreach(variable SOURCE_DIR BUILD_DIR RELEASES)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckRunArguments: ${variable} is not set")
  endif()
endforeach()
# The folder under test, as configured: nothing is configured again.
set(ENV{KALDER_BUILD_DIR} "${BUILD_DIR}")
set(ENV{KALDER_HOST_RELEASES} "${RELEASES}")

set(failures "")
# run(NAME STATUS STREAM PATTERN ARGUMENTS...): STREAM (out or error) must
# match PATTERN.
function(run name status stream pattern)
  execute_process(COMMAND "${SOURCE_DIR}/scripts/run" ${ARGN}
    WORKING_DIRECTORY "${SOURCE_DIR}"
    OUTPUT_VARIABLE out ERROR_VARIABLE error RESULT_VARIABLE result)
  if(NOT result STREQUAL status OR NOT "${${stream}}" MATCHES "${pattern}")
    string(REPLACE ";" " " command "${ARGN}")
    string(APPEND failures "${name} (scripts/run ${command}): status ${result}, expected "
                           "${status}, standard ${stream} matching '${pattern}'\n"
                           "  out: ${out}\n  error: ${error}\n")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

set(rays examples/primitives/rays.ms)
run(help 0 out "^usage: scripts/run \\[--release N\\] \\[SCRIPT\\]" --help)
run(unknown_option 2 error "unknown option '--releases'.*usage: scripts/run" ${rays} --releases 1)
run(release_without_number 2 error "--release needs a release number.*usage:" ${rays} --release)
# The release after the script is read as an option, not taken for a script.
run(release_after_script 2 error "a number such as 15000, not 'newest'.*usage:"
    ${rays} --release newest)
run(two_scripts 2 error "one script at a time.*usage:" ${rays} examples/hello.ms)
if(DEFINED RELEASE)
  file(READ "${SOURCE_DIR}/examples/primitives/rays.expected" expected)
  foreach(order "script-first" "options-first")
    if(order STREQUAL "script-first")
      set(arguments ${rays} --release ${RELEASE})
    else()
      set(arguments --release ${RELEASE} ${rays})
    endif()
    execute_process(COMMAND "${SOURCE_DIR}/scripts/run" ${arguments}
      WORKING_DIRECTORY "${SOURCE_DIR}"
      OUTPUT_VARIABLE out ERROR_VARIABLE error RESULT_VARIABLE result)
    if(NOT result EQUAL 0 OR NOT out STREQUAL expected)
      string(APPEND failures "rays with the release ${order}: status ${result}\n"
                             "  out: ${out}\n  error: ${error}\n")
    endif()
  endforeach()
endif()

if(failures)
  message(FATAL_ERROR "scripts/run read its arguments otherwise than expected:\n${failures}")
endif()
