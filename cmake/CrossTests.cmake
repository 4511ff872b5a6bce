# GoogleTest in a cross build for another Linux processor: built from
# Debian's googletest sources by the cross compiler; test programs run
# through CMAKE_CROSSCOMPILING_EMULATOR (qemu-user), test discovery included.

set(EFFECTMATEN_GOOGLETEST_SOURCE /usr/src/googletest
  CACHE PATH "GoogleTest sources for the cross build (Debian package googletest)")
if(NOT EXISTS "${EFFECTMATEN_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources in ${EFFECTMATEN_GOOGLETEST_SOURCE}: "
                      "install the Debian package googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${EFFECTMATEN_GOOGLETEST_SOURCE}" googletest EXCLUDE_FROM_ALL)


# Each suite is one test: a qemu start per case would cost more than the
# cases. The program's own output names any failing case.
function(gtest_discover_tests target)
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
endfunction()
