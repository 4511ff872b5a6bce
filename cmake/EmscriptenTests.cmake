# GoogleTest in the WebAssembly build: built from Debian's googletest sources
# by emscripten, and every test program run by node.

# No threads in this build.
set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
include(${CMAKE_CURRENT_LIST_DIR}/CrossGoogleTest.cmake)

# A test program for node. Its code is compiled as the batch tool's is; only
# the link's own optimisation of the WebAssembly (binaryen) is the light one,
# which takes a sixth of the full one's time per program here.
function(effectmaten_node_test_program target)
  effectmaten_node_program(${target})
  target_link_options(${target} PRIVATE -O1)
endfunction()

# The suites' own `gtest_discover_tests(target)` makes the program one for
# node and registers it as one test: listing its cases would start node while
# building. The program's own output names any failing case.
function(gtest_discover_tests target)
  effectmaten_node_test_program(${target})
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
endfunction()
