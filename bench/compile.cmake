# The editor's roads on a 30,000-line document: F5 to the report, replace-all, find-next.
if(TAVRIN_GUI)
  add_executable(compile_bench compile_bench.cpp)
  target_link_libraries(compile_bench PRIVATE tavrin_compile)
  target_compile_definitions(compile_bench PRIVATE TAVRIN_PROGRAM_DIR="${TAVRIN_PROGRAM_DIR}/")
  set_target_properties(compile_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  add_dependencies(compile_bench tavrin_data)
endif()
