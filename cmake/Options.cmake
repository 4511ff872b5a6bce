# Common compile options, carried by one interface target that every
# project target links, instead of flags repeated per target.
add_library(effectmaten_options INTERFACE)
target_compile_features(effectmaten_options INTERFACE cxx_std_20)
set(CMAKE_CXX_EXTENSIONS OFF)
target_compile_options(effectmaten_options INTERFACE
  -Wall -Wextra -Wpedantic
  # Every rounding of the calculation is specified: no contraction into
  # fused operations and no value-changing reassociation.
  -ffp-contract=off -fno-fast-math)

# The test command's builds turn every warning in the project's own code into
# an error, under each compiler it builds with; a user's build only warns, so
# that a newer compiler's new warning never stops an install.
option(EFFECTMATEN_WERROR "Treat warnings in the project's own code as errors" OFF)
if(EFFECTMATEN_WERROR)
  target_compile_options(effectmaten_options INTERFACE -Werror)
endif()

if(EFFECTMATEN_SANITIZE)
  # GCC leaves float-cast-overflow out of "undefined": name it, so that a
  # floating value converted to an integer it does not fit halts the run under
  # either compiler. Division by zero of floating values stays allowed; the
  # calculation tests for it before it divides. The library assertions add
  # bounds checks to the standard containers and views.
  set(EFFECTMATEN_SANITIZERS address,undefined,float-cast-overflow)
  target_compile_options(effectmaten_options INTERFACE
    -fsanitize=${EFFECTMATEN_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_definitions(effectmaten_options INTERFACE _GLIBCXX_ASSERTIONS)
  target_link_options(effectmaten_options INTERFACE
    -fsanitize=${EFFECTMATEN_SANITIZERS} -fno-sanitize-recover=all)
endif()

if(EFFECTMATEN_BUILD_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "EFFECTMATEN_BUILD_FUZZ needs libFuzzer, which comes with clang: "
                        "configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback for the fuzzer from all project code; only the fuzz
  # targets link the fuzzer's own main().
  target_compile_options(effectmaten_options INTERFACE -fsanitize=fuzzer-no-link)
endif()

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()
