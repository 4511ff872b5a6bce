# GoogleTest in a cross build for another Linux processor: built from
# Debian's googletest sources by the cross compiler; test programs run
# through CMAKE_CROSSCOMPILING_EMULATOR (qemu-user), test discovery included.

include(${CMAKE_CURRENT_LIST_DIR}/CrossGoogleTest.cmake)

# Each suite is one test: a qemu start per case would cost more than the
# cases. The program's own output names any failing case.
function(gtest_discover_tests target)
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
endfunction()
