# One GoogleTest executable per area and generation (or text width, or plug-in
# variant); ctest runs each executable as one test.
#
#   kalder_add_test(NAME geometry_g1 SOURCES ... LIBRARIES kalder_g1)
#
# PAINTING: the executable's main creates a QGuiApplication first, for
# suites that use Qt's painter or fonts.
function(kalder_add_test)
  cmake_parse_arguments(T "PAINTING" "NAME" "SOURCES;LIBRARIES;DEFINITIONS" ${ARGN})
  if(T_PAINTING)
    add_executable(test_${T_NAME} ${T_SOURCES} ${PROJECT_SOURCE_DIR}/tests/painting_main.cpp)
    target_link_libraries(test_${T_NAME} PRIVATE ${T_LIBRARIES} Qt5::Gui GTest::gtest)
  else()
    add_executable(test_${T_NAME} ${T_SOURCES})
    target_link_libraries(test_${T_NAME} PRIVATE ${T_LIBRARIES} GTest::gtest GTest::gtest_main)
  endif()
  target_include_directories(test_${T_NAME} PRIVATE ${PROJECT_SOURCE_DIR})
  kalder_precompile(test_${T_NAME} TEST)
  target_compile_definitions(test_${T_NAME} PRIVATE ${T_DEFINITIONS}
    KALDER_TEST_TMP="${CMAKE_CURRENT_BINARY_DIR}/tmp_${T_NAME}")
  add_test(NAME ${T_NAME} COMMAND test_${T_NAME})
  set(environment "QT_QPA_PLATFORM=offscreen")
  if(T_PAINTING)
    # Full allocation stacks, so that the suppression matches only what the
    # platform plugin itself allocates.
    list(APPEND environment
      "LSAN_OPTIONS=fast_unwind_on_malloc=0:suppressions=${PROJECT_SOURCE_DIR}/tests/lsan_qt_offscreen.supp")
  endif()
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${environment}")
endfunction()
