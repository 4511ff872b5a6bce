# GoogleTest in the WebAssembly build: built from Debian's googletest sources
# by emscripten, and every test program run by node.

# No threads in this build.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
include(${CMAKE_CURRENT_LIST_DIR}/CrossGoogleTest.cmake)

# The suites' own `gtest_discover_tests(target)` makes the program one for
# node and registers it as one test: listing its cases would start node while
# building. The program's own output names any failing case.
function(gtest_discover_tests target)
  effectmaten_node_program(${target})
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
endfunction()
