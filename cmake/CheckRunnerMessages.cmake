# Runs small scripts in the stand-in host and checks what it reports, and
# where: printed output on standard output alone, the plug-in's banner and
# every error on standard error, an error naming its line and the call that
# failed, and the exit status (0 ran to the end, 1 stopped on an error).
#
#   cmake -DRUNNER=... -DPLUGIN=... -DWORK_DIR=... -P CheckRunnerMessages.cmake
foreach(variable RUNNER PLUGIN WORK_DIR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "CheckRunnerMessages: ${variable} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

set(failures "")
# check(NAME SCRIPT STATUS STDOUT ERROR): ERROR is the whole of standard
# error after the banner line.
function(check name script status expected_out expected_error)
  file(WRITE "${WORK_DIR}/${name}.ms" "${script}")
  execute_process(COMMAND "${RUNNER}" "${PLUGIN}" "${WORK_DIR}/${name}.ms"
    WORKING_DIRECTORY "${WORK_DIR}"
    OUTPUT_VARIABLE out ERROR_VARIABLE error RESULT_VARIABLE result)
  string(FIND "${error}" "\n" banner_end)
  string(SUBSTRING "${error}" 0 ${banner_end} banner)
  math(EXPR rest_start "${banner_end} + 1")
  string(SUBSTRING "${error}" ${rest_start} -1 rest)
  set(problems "")
  if(NOT banner MATCHES ", version 0x[0-9A-F]+$")
    string(APPEND problems "  no banner on standard error: '${banner}'\n")
  endif()
  if(NOT result STREQUAL status)
    string(APPEND problems "  exit status ${result}, expected ${status}\n")
  endif()
  if(NOT out STREQUAL expected_out)
    string(APPEND problems "  standard output '${out}', expected '${expected_out}'\n")
  endif()
  if(NOT rest STREQUAL expected_error)
    string(APPEND problems "  standard error '${rest}', expected '${expected_error}'\n")
  endif()
  if(problems)
    set(failures "${failures}${name}:\n${problems}" PARENT_SCOPE)
  endif()
endfunction()

check(completes "format \"ok\\n\"\nprint 2\n" 0 "ok\n2\n" "")
check(misspelled_call "print 1\nprint 2\nformt 1\n" 1 "1\n2\n"
  "-- line 3: formt: Runtime error: Call needs function or class, got: undefined\n")
check(argument_error "a = 1\n\ngetMinBB a\nprint 3\n" 1 ""
  "-- line 3: getMinBB: Unable to convert: 1 to type: <node>\n")
# The innermost call that failed is named, not the one around it.
check(nested_call "print 1\nformat \"%\\n\" (getMinBB 1)\n" 1 "1\n"
  "-- line 2: getMinBB: Unable to convert: 1 to type: <node>\n")
check(argument_count "print 1\nray [0,0,0]\n" 1 "1\n"
  "-- line 2: Argument count error: ray wanted 2, got 1\n")
# A call over several lines is named at the line of its name.
check(call_over_lines "getMinBB (\n  1)\n" 1 ""
  "-- line 1: getMinBB: Unable to convert: 1 to type: <node>\n")
check(outside_a_call "p = [1, 2, 0]\nq = [1, \"x\", 0]\n" 1 ""
  "-- line 2: Unable to convert: x to type: Float\n")
# A bracket left open at the end of a three-line file is an error of line 3.
check(syntax_error_at_end "a = 1\nb = 2\nprint (a\n" 1 "" "-- line 3: Syntax error: expected ')'\n")
# The whole text is read before any line runs.
check(stray_character "print 1\nprint 2 @\n" 1 "" "-- line 2: Syntax error: unexpected character '@'\n")

if(failures)
  message(FATAL_ERROR "The runner reported otherwise than expected:\n${failures}")
endif()
