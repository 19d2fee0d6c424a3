# Small helpers so each folder's CMakeLists stays short.

# A library that must not see Qt (engines, readers, configuration file).
function(tavrin_engine_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# A library of Qt windows and widgets.
function(tavrin_qt_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport)
endfunction()

# A GoogleTest executable run by ctest.
#   tavrin_test(NAME name SOURCES ... LIBS ... [GUI])
# GUI tests run headless on the offscreen platform.
function(tavrin_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  target_compile_definitions(${T_NAME} PRIVATE
    TAVRIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAVRIN_PROGRAM_DIR="${TAVRIN_PROGRAM_DIR}/"
    TAVRIN_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/tests/")
  add_dependencies(${T_NAME} tavrin_data)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set(env "")
  if(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  if(TAVRIN_SANITIZE)
    list(APPEND env "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
  endif()
  if(env)
    set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${env}")
  endif()
endfunction()

# A command-line driver used by tests only (not installed).
function(tavrin_driver name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TAVRIN_PROGRAM_DIR="${TAVRIN_PROGRAM_DIR}/")
  add_dependencies(${name} tavrin_data)
endfunction()
