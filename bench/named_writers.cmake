# Writers of one file at once where the file system has no nameless files.
add_executable(ohne_namenlose ${CMAKE_CURRENT_SOURCE_DIR}/ohne_namenlose.cpp)
