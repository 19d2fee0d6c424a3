# Small helpers so each folder's CMakeLists stays short.

# A library that must not see Qt (engines, readers, configuration file).
function(tavrin_engine_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()

# A precompiled header made once and reused by other targets (`tavrin_use_pch`);
# the libraries after the header give it their include paths and definitions.
function(tavrin_pch name header)
  if(NOT TAVRIN_PCH)
    return()
  endif()
  add_library(${name} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch/pch.cpp)
  target_link_libraries(${name} PUBLIC ${ARGN})
  target_precompile_headers(${name} PRIVATE ${PROJECT_SOURCE_DIR}/${header})
  tavrin_pch_options(${name})
endfunction()

# Target `name` compiles with the precompiled header of `pch`: the compile flags of both
# agree, as the compiler needs them to.
function(tavrin_use_pch name pch)
  if(TAVRIN_PCH)
    target_precompile_headers(${name} REUSE_FROM ${pch})
    tavrin_pch_options(${name})
  endif()
endfunction()

# GCC 12 loses the system-header mark of the standard headers it reads from a
# precompiled header and then reports its known false bounds positives inside
# std::string; the builds without precompiled headers keep these warnings.
function(tavrin_pch_options name)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
endfunction()

# A library of Qt windows and widgets.
function(tavrin_qt_library name)
  add_library(${name} STATIC ${ARGN})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::PrintSupport)
  tavrin_use_pch(${name} tavrin_qt_pch)
endfunction()

# Test code: where a test finds the sources, the program directory and the test
# drivers; and -O1, which compiles the large test bodies a third faster than -O2 (the
# code under test keeps its own flags).
function(tavrin_test_code name)
  target_compile_definitions(${name} PRIVATE
    TAVRIN_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TAVRIN_PROGRAM_DIR="${TAVRIN_PROGRAM_DIR}/"
    TAVRIN_TEST_BIN_DIR="${CMAKE_BINARY_DIR}/tests/")
  target_compile_options(${name} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
endfunction()

# A GoogleTest executable run by ctest.
#   tavrin_test(NAME name SOURCES ... LIBS ... [GUI] [ZWEITER_NUTZER Suite.Test ...])
# GUI tests run headless on the offscreen platform. Each test named after
# ZWEITER_NUTZER acts as a second user, which needs root: it is a ctest entry of its
# own (name.Suite.Test), shown as skipped where it cannot run.
function(tavrin_test)
  cmake_parse_arguments(T "GUI" "NAME" "SOURCES;LIBS;ZWEITER_NUTZER" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  set_target_properties(${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  tavrin_test_code(${T_NAME})
  add_dependencies(${T_NAME} tavrin_data)
  set(tests ${T_NAME})
  # Through the wrapper, an entry with a skipped test shows as skipped, as gtest's
  # record in the build tree tells.
  set(lauf bash ${PROJECT_SOURCE_DIR}/tests/gtest_lauf.sh ${CMAKE_BINARY_DIR}/tests/gtest_berichte
      $<TARGET_FILE:${T_NAME}>)
  if(T_ZWEITER_NUTZER)
    list(JOIN T_ZWEITER_NUTZER ":" ohne)
    add_test(NAME ${T_NAME} COMMAND ${lauf} --gtest_filter=-${ohne})
    foreach(einzeln IN LISTS T_ZWEITER_NUTZER)
      add_test(NAME ${T_NAME}.${einzeln} COMMAND ${lauf} --gtest_filter=${einzeln})
      list(APPEND tests ${T_NAME}.${einzeln})
    endforeach()
    # The tests of one program may share its fixed folders: one entry at a time.
    set_tests_properties(${tests} PROPERTIES RESOURCE_LOCK ${T_NAME})
  else()
    add_test(NAME ${T_NAME} COMMAND ${lauf})
  endif()
  set_tests_properties(${tests} PROPERTIES SKIP_RETURN_CODE 77)
  set(env "")
  if(T_GUI)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
    tavrin_use_pch(${T_NAME} tavrin_gui_test_pch)
  else()
    tavrin_use_pch(${T_NAME} tavrin_test_pch)
  endif()
  # A test's moc file is nearly always empty: loading the precompiled header would
  # cost more than the file.
  set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${T_NAME}_autogen/mocs_compilation.cpp
                              PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  if(env)
    set_tests_properties(${tests} PROPERTIES ENVIRONMENT "${env}")
  endif()
  tavrin_sanitizer_env()
endfunction()

# A test judged by its output (PASS_REGULAR_EXPRESSION), which ctest then judges by
# nothing else: the command runs through tests/textlauf.sh, which writes a failing
# exit or a signal into the output, and that line fails the entry. A command naming
# a target as its program runs that target's file. SKIP is the command's own exit
# code for "skipped". A semicolon in PASS stays a semicolon, not a split into several
# patterns of which any one would pass; COMMAND holds none (it would split an argument).
#   tavrin_text_test(NAME name PASS regex [SKIP code] COMMAND command...)
function(tavrin_text_test)
  cmake_parse_arguments(PARSE_ARGV 0 T "" "NAME;PASS;SKIP" "COMMAND")
  list(POP_FRONT T_COMMAND programm)
  if(TARGET ${programm})
    set(programm $<TARGET_FILE:${programm}>)
  endif()
  set(lauf bash ${PROJECT_SOURCE_DIR}/tests/textlauf.sh)
  if(DEFINED T_SKIP)
    list(APPEND lauf --ueberspringen ${T_SKIP})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${lauf} ${programm} ${T_COMMAND})
  string(REPLACE ";" "\\;" pass "${T_PASS}")
  set_tests_properties(${T_NAME} PROPERTIES PASS_REGULAR_EXPRESSION "${pass}")
  if(DEFINED T_SKIP)
    set_tests_properties(${T_NAME} PROPERTIES SKIP_RETURN_CODE ${T_SKIP})
  endif()
  tavrin_sanitizer_env()
endfunction()

# The line tests/textlauf.sh writes for a failing exit or a signal.
set(TAVRIN_TEXTLAUF_FEHLER "textlauf: (Exit-Code [0-9]+|vom Signal [0-9]+ beendet)" CACHE INTERNAL "")

# What a sanitizer report looks like in a program's output: ASan, LSan and UBSan
# (with its summary or its "file:line:col: runtime error:" line).
set(TAVRIN_SANITIZER_REPORT "(ERROR|SUMMARY|WARNING): [A-Za-z]*Sanitizer|: runtime error: "
    CACHE INTERNAL "")

# Once the calling folder's tests are all there: a test judged by its output
# (PASS_REGULAR_EXPRESSION) no longer counts its exit code, so it also fails on a
# sanitizer report in that output. In the sanitizer build every test, however it
# starts its programs (directly, through a script or a driver), also gets the leak
# suppressions and stops at the first report with a failing exit.
function(tavrin_sanitizer_env)
  get_property(done DIRECTORY PROPERTY TAVRIN_SANITIZER_ENV)
  if(NOT done)
    set_property(DIRECTORY PROPERTY TAVRIN_SANITIZER_ENV ON)
    cmake_language(DEFER CALL tavrin_sanitizer_env_now)
  endif()
endfunction()
function(tavrin_sanitizer_env_now)
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test IN LISTS tests)
    get_test_property(${test} PASS_REGULAR_EXPRESSION pass)
    if(pass)
      set_property(TEST ${test} APPEND PROPERTY FAIL_REGULAR_EXPRESSION "${TAVRIN_SANITIZER_REPORT}"
                   "${TAVRIN_TEXTLAUF_FEHLER}")
    endif()
  endforeach()
  if(tests AND TAVRIN_SANITIZE)
    set_property(TEST ${tests} APPEND PROPERTY ENVIRONMENT
                 "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp"
                 "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
  endif()
endfunction()

# A command-line driver used by tests only (not installed).
function(tavrin_driver name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE TAVRIN_PROGRAM_DIR="${TAVRIN_PROGRAM_DIR}/")
  add_dependencies(${name} tavrin_data)
  tavrin_sanitizer_env()
endfunction()
