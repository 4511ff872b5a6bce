# The Linux batch tool that a cross build's tool is compared with (same
# inputs, same bytes, messages and exit statuses): the one named by
# EFFECTMATEN_LINUX_BATCH, or else one this build makes of its own from the
# same sources, with the build machine's compiler.
set(EFFECTMATEN_LINUX_BATCH "" CACHE FILEPATH
  "The Linux build's effectmaten-batch, for the comparison with this build's")

# Sets `out_var` to the Linux tool's path.
function(effectmaten_linux_batch_tool out_var)
  if(EFFECTMATEN_LINUX_BATCH)
    set(${out_var} "${EFFECTMATEN_LINUX_BATCH}" PARENT_SCOPE)
    return()
  endif()
  include(ExternalProject)
  set(linux_build "${CMAKE_CURRENT_BINARY_DIR}/linux-batch")
  ExternalProject_Add(linux_batch
    SOURCE_DIR "${PROJECT_SOURCE_DIR}"
    BINARY_DIR "${linux_build}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
               -DEFFECTMATEN_BUILD_GUI=OFF -DEFFECTMATEN_BUILD_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build "${linux_build}" --target effectmaten-batch
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    USES_TERMINAL_BUILD ON)
  set(${out_var} "${linux_build}/batch/effectmaten-batch" PARENT_SCOPE)
endfunction()
