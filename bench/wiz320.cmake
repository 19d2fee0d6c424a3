# The 80C320 wizard: one change of a fully set window, and the generator alone.
if(TAVRIN_GUI)
  add_executable(wiz320_bench wiz320_bench.cpp)
  target_link_libraries(wiz320_bench PRIVATE tavrin_wizard_c320 benchmark::benchmark)
  set_target_properties(wiz320_bench PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endif()
