# Precompiled headers for the heavy system headers (Qt, the standard library,
# GoogleTest): most of a translation unit's compile time here is spent in
# them, and CI has two cores.
option(KALDER_PCH "Use precompiled headers" ON)

function(kalder_precompile target)
  if(NOT KALDER_PCH)
    return()
  endif()
  cmake_parse_arguments(P "TEST" "" "" ${ARGN})
  set(headers <algorithm> <cmath> <functional> <map> <memory> <string> <vector> <QString> <QList>
              <QVector>)
  if(P_TEST)
    list(APPEND headers <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
