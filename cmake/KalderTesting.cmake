# One GoogleTest executable per area and generation (or text width, or plug-in
# variant); ctest runs each executable as one test.
#
#   kalder_add_test(NAME geometry_g1 SOURCES ... LIBRARIES kalder_g1)
#
# PAINTING: the executable's main creates a QGuiApplication first, for
# suites that use Qt's painter or fonts.
#
# Most test files compile the same for every generation. A file that does not
# name KALDER_GENERATION, listed by several executables whose libraries differ
# only in their generation, compiles once into an object library those
# executables share (shared_by_<their names>). Each file is read
# when cmake runs; a shared file that starts naming KALDER_GENERATION stops
# compiling with a message saying so, and compiles per executable once cmake
# runs again. A case whose expectation differs by generation asks
# testedGeneration() (tests/tested_generation.h) at run time instead.
# Test files keep small helpers with short names (at, pt, node, kPi) in
# anonymous namespaces, which a unity build would put side by side: they
# compile one by one, and what every test reads instead, GoogleTest and Qt
# Core, is compiled once into a precompiled header they all reuse. GCC takes a
# precompiled header only where every definition it was made with is defined
# alike, so the header's own target has only what all tests have.
option(KALDER_PRECOMPILED_HEADERS "Precompile GoogleTest and Qt Core for the tests" ON)

# Test code is compiled at -O1: GoogleTest's macros expand to a great deal of
# code, whose optimisation at -O2 costs a fifth of a test file's compile time
# (half under the sanitizers), while the tests run all but as fast at -O1.
# -O0 would compile faster still, but the tests that check our code against
# brute-force loops written in the test then run several times slower.
# The libraries under test are compiled as they are released (at -O1 in the
# sanitizer build, like everything there).
# Under the sanitizers, the scope checks of GoogleTest's countless temporaries
# take about two fifths of a test file's compile time; the test code goes
# without them (every library keeps them).
function(kalder_test_compile_setup target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
  set(options -O1)
  if(KALDER_SANITIZE)
    list(APPEND options -fno-sanitize-address-use-after-scope)
  endif()
  target_compile_options(${target} PRIVATE ${options})
  if(NOT KALDER_PRECOMPILED_HEADERS OR KALDER_FUZZ)
    return()
  endif()
  if(NOT TARGET kalder_test_headers)
    add_library(kalder_test_headers OBJECT ${PROJECT_SOURCE_DIR}/tests/precompiled_headers.cpp)
    target_link_libraries(kalder_test_headers PRIVATE Qt5::Core GTest::gtest)
    target_compile_options(kalder_test_headers PRIVATE ${options})
    target_precompile_headers(kalder_test_headers PRIVATE
      <algorithm> <cmath> <functional> <map> <memory> <string> <vector>
      <QtCore/QByteArray> <QtCore/QString> <QtCore/QStringList> <QtCore/QVector>
      <gtest/gtest.h>)
  endif()
  target_precompile_headers(${target} REUSE_FROM kalder_test_headers)
endfunction()

function(kalder_add_test)
  cmake_parse_arguments(T "PAINTING" "NAME" "SOURCES;LIBRARIES;DEFINITIONS" ${ARGN})
  set(target test_${T_NAME})
  set(scratch "${CMAKE_CURRENT_BINARY_DIR}/tmp_${T_NAME}")
  # The executable's scratch folder and, on a generation's library, its
  # generation are defined in a file of its own, so that the files using
  # tests/scratch_dir.h or tests/tested_generation.h stay shareable.
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${target}_facts.cpp
       CONTENT "extern const char kalderTestScratch[];
const char kalderTestScratch[] = \"${scratch}\";
#ifdef KALDER_GENERATION
int testedGeneration();
int testedGeneration() { return KALDER_GENERATION; }
#endif
")
  add_executable(${target} ${CMAKE_CURRENT_BINARY_DIR}/${target}_facts.cpp)
  if(T_PAINTING)
    if(NOT TARGET kalder_painting_main)
      add_library(kalder_painting_main OBJECT ${PROJECT_SOURCE_DIR}/tests/painting_main.cpp)
      target_link_libraries(kalder_painting_main PRIVATE Qt5::Gui GTest::gtest)
      kalder_test_compile_setup(kalder_painting_main)
    endif()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:kalder_painting_main>)
    target_link_libraries(${target} PRIVATE ${T_LIBRARIES} Qt5::Gui GTest::gtest)
  else()
    target_link_libraries(${target} PRIVATE ${T_LIBRARIES} GTest::gtest GTest::gtest_main)
  endif()
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${target} PRIVATE ${T_DEFINITIONS})
  kalder_test_compile_setup(${target})

  kalder_generation_free_libraries("${T_LIBRARIES}" free)
  # Imported libraries add only their headers: the key is our own libraries
  # without the generation, and the definitions.
  set(key "${T_DEFINITIONS}")
  foreach(lib IN LISTS free)
    if(NOT lib MATCHES "::")
      string(APPEND key "|${lib}")
    endif()
  endforeach()
  foreach(source IN LISTS T_SOURCES)
    if(source MATCHES "^\\$<")
      target_sources(${target} PRIVATE ${source})
      continue()
    endif()
    get_filename_component(path "${source}" ABSOLUTE)
    set(names_build "")
    if(EXISTS "${path}")
      file(STRINGS "${path}" names_build REGEX "KALDER_GENERATION" LIMIT_COUNT 1)
    endif()
    if(names_build OR NOT EXISTS "${path}")
      target_sources(${target} PRIVATE ${path})
      continue()
    endif()
    string(MD5 id "${path}|${key}")
    get_property(known GLOBAL PROPERTY KALDER_TEST_FILE_${id} SET)
    if(NOT known)
      set_property(GLOBAL APPEND PROPERTY KALDER_TEST_FILE_IDS ${id})
      set_property(GLOBAL PROPERTY KALDER_TEST_FILE_${id} ${path})
    endif()
    set_property(GLOBAL APPEND PROPERTY KALDER_TEST_USERS_${id} ${target})
    set_property(GLOBAL APPEND PROPERTY KALDER_TEST_USAGE_${id} ${free})
    set_property(GLOBAL PROPERTY KALDER_TEST_DEFINITIONS_${id} ${T_DEFINITIONS})
  endforeach()
  get_property(scheduled GLOBAL PROPERTY KALDER_TEST_SHARING_SCHEDULED)
  if(NOT scheduled)
    set_property(GLOBAL PROPERTY KALDER_TEST_SHARING_SCHEDULED TRUE)
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL kalder_share_test_files)
  endif()

  add_test(NAME ${T_NAME} COMMAND ${target})
  set(environment "QT_QPA_PLATFORM=offscreen")
  if(T_PAINTING)
    # Full allocation stacks, so that the suppression matches only what the
    # platform plugin itself allocates.
    list(APPEND environment
      "LSAN_OPTIONS=fast_unwind_on_malloc=0:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan_qt_offscreen.supp")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${environment}")
endfunction()

# `libraries` as a compile sees them with the generation taken out: a
# generation's library becomes kalder_generation_free, and a library linking
# one (a plug-in variant's objects) becomes what it links.
function(kalder_generation_free_libraries libraries out)
  set(free "")
  foreach(lib IN LISTS libraries)
    if(lib MATCHES "^kalder_g[1-4]$")
      list(APPEND free kalder_generation_free)
      continue()
    endif()
    set(links "")
    if(TARGET ${lib})
      get_target_property(links ${lib} INTERFACE_LINK_LIBRARIES)
    endif()
    if(links AND links MATCHES "(^|;)kalder_g[1-4](;|$)")
      kalder_generation_free_libraries("${links}" links_free)
      list(APPEND free ${links_free})
    else()
      list(APPEND free ${lib})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES free)
  set(${out} ${free} PARENT_SCOPE)
endfunction()

# Runs once every test is known: each shareable file listed by several
# executables goes into the object library of exactly those executables, every
# other into its executable.
function(kalder_share_test_files)
  get_property(ids GLOBAL PROPERTY KALDER_TEST_FILE_IDS)
  set(groups "")
  foreach(id IN LISTS ids)
    get_property(path GLOBAL PROPERTY KALDER_TEST_FILE_${id})
    get_property(users GLOBAL PROPERTY KALDER_TEST_USERS_${id})
    list(REMOVE_DUPLICATES users)
    list(LENGTH users count)
    if(count EQUAL 1)
      target_sources(${users} PRIVATE ${path})
      continue()
    endif()
    string(REGEX REPLACE "(^|;)test_" "\\1" names "${users}")
    string(JOIN "_" group shared_by ${names})
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      add_library(${group} OBJECT)
      get_property(usage GLOBAL PROPERTY KALDER_TEST_USAGE_${id})
      get_property(definitions GLOBAL PROPERTY KALDER_TEST_DEFINITIONS_${id})
      list(REMOVE_DUPLICATES usage)
      target_link_libraries(${group} PRIVATE ${usage} GTest::gtest)
      target_compile_definitions(${group} PRIVATE ${definitions})
      kalder_test_compile_setup(${group})
      foreach(user IN LISTS users)
        target_sources(${user} PRIVATE $<TARGET_OBJECTS:${group}>)
      endforeach()
    endif()
    target_sources(${group} PRIVATE ${path})
  endforeach()
endfunction()

# kalder_add_script_check(NAME RELEASE SCRIPT EXPECTED [ENVIRONMENT VAR=VALUE...]):
# the test NAME runs SCRIPT with RELEASE's plug-in (when that release is
# built) and compares its standard output with EXPECTED
# (cmake/CheckScriptOutput.cmake). Scripts run with Qt's offscreen platform
# and the given variables.
function(kalder_add_script_check name release script expected)
  cmake_parse_arguments(C "" "" "ENVIRONMENT" ${ARGN})
  if(NOT release IN_LIST KALDER_HOST_RELEASES)
    return()
  endif()
  kalder_release_width(${release} width)
  add_test(NAME ${name}
    COMMAND ${CMAKE_COMMAND}
      -DRUNNER=$<TARGET_FILE:kalder-host-${width}>
      -DPLUGIN=${KALDER_PLUGIN_DIR}/kalder-${release}.dlx
      -DSCRIPT=${script}
      -DEXPECTED=${expected}
      -DEXAMPLES=${PROJECT_SOURCE_DIR}/examples
      -DWORK_DIR=${CMAKE_CURRENT_BINARY_DIR}/${name}
      -P ${PROJECT_SOURCE_DIR}/cmake/CheckScriptOutput.cmake)
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${C_ENVIRONMENT}")
endfunction()
