# GoogleTest in a cross build (Windows or another Linux processor): built from
# Debian's googletest sources by the cross compiler, since the build machine's
# libraries are for its own processor.

set(EFFECTMATEN_GOOGLETEST_SOURCE /usr/src/googletest
  CACHE PATH "GoogleTest sources for the cross build (Debian package googletest)")
if(NOT EXISTS "${EFFECTMATEN_GOOGLETEST_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No GoogleTest sources in ${EFFECTMATEN_GOOGLETEST_SOURCE}: "
                      "install the Debian package googletest")
endif()
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory("${EFFECTMATEN_GOOGLETEST_SOURCE}" googletest EXCLUDE_FROM_ALL)
