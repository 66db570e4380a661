# Runs a script in the stand-in host and compares its standard output with
# the expected-output file kept beside it. The plug-in's banner (which names
# the release) and any error go to standard error, so the standard output is
# compared whole. The script runs in a fresh scratch folder in which
# `examples` leads to the repository's examples, as scripts/run runs it.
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

file(READ "${EXPECTED}" expected)
if(NOT status EQUAL 0 OR NOT printed STREQUAL expected)
  file(WRITE "${WORK_DIR}/printed.txt" "${printed}")
  execute_process(COMMAND diff -u "${EXPECTED}" "${WORK_DIR}/printed.txt")
  message(FATAL_ERROR "${SCRIPT}: the runner ended with ${status} and printed other lines "
                      "than ${EXPECTED} (diff above)\n${errors}")
endif()
