# GoogleTest in the Windows build: built from Debian's googletest sources by
# the cross compiler, and every test program run under wine by ctest.

include(${CMAKE_CURRENT_LIST_DIR}/CrossGoogleTest.cmake)

# The suites' own `gtest_discover_tests(target)` registers, in this build, the
# whole program as one test: listing its cases would start wine while
# building, and one wine start per case would cost more than the cases. The
# program's own output names any failing case. Exit status 77 from the wine
# script means wine is missing (outside CI): a skip, not a pass.
function(gtest_discover_tests target)
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES LABELS wine SKIP_RETURN_CODE 77)
endfunction()
