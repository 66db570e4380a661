# Runs a script in the stand-in host and compares what it prints with the
# expected-output file kept beside it. The runner's first line names the
# plug-in and its version, which differ between releases, so it is left out.
# The script runs in a fresh scratch folder in which `examples` leads to the
# repository's examples, as when scripts/run runs it from the root folder.
#
#   cmake -DRUNNER=... -DPLUGIN=... -DSCRIPT=... -DEXPECTED=... -DEXAMPLES=...
#         -DWORK_DIR=... -P CheckScriptOutput.cmake
foreach(variable RUNNER PLUGIN SCRIPT EXPECTED EXAMPLES WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckScriptOutput: ${variable} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(CREATE_LINK "${EXAMPLES}" "${WORK_DIR}/examples" SYMBOLIC)
execute_process(COMMAND "${RUNNER}" "${PLUGIN}" "${SCRIPT}"
  WORKING_DIRECTORY "${WORK_DIR}"
  OUTPUT_VARIABLE printed ERROR_VARIABLE errors RESULT_VARIABLE status)

string(FIND "${printed}" "\n" banner_end)
if(banner_end LESS 0)
  set(listener "")
else()
  math(EXPR listener_start "${banner_end} + 1")
  string(SUBSTRING "${printed}" ${listener_start} -1 listener)
endif()
file(READ "${EXPECTED}" expected)
if(NOT status EQUAL 0 OR NOT listener STREQUAL expected)
  file(WRITE "${WORK_DIR}/printed.txt" "${listener}")
  execute_process(COMMAND diff -u "${EXPECTED}" "${WORK_DIR}/printed.txt")
  message(FATAL_ERROR "${SCRIPT}: the runner ended with ${status} and printed other lines "
                      "than ${EXPECTED} (diff above)\n${errors}")
endif()
