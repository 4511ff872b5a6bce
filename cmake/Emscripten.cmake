# What the WebAssembly build (Debian's emscripten) adds: C++ exceptions, a
# memory that grows, what the emscripten tools need to run, and programs for
# node.
#
#   cmake --preset web   # or -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake

# Debian's emscripten runs its JavaScript optimiser (every optimised link)
# with node, which finds the optimiser's parser, acorn, only in Debian's
# shared node module folder.
set(EFFECTMATEN_NODE_PATH /usr/share/nodejs CACHE PATH
  "Where node finds acorn for emscripten's tools (Debian package node-acorn)")
set(ENV{NODE_PATH} "${EFFECTMATEN_NODE_PATH}")
set(CMAKE_CXX_LINKER_LAUNCHER "${CMAKE_COMMAND}" -E env "NODE_PATH=${EFFECTMATEN_NODE_PATH}")

# The code and GoogleTest throw and catch: without -fexceptions emscripten
# aborts at a throw. Memory grows with long input lines instead of failing.
string(APPEND CMAKE_CXX_FLAGS " -fexceptions")
string(APPEND CMAKE_EXE_LINKER_FLAGS " -fexceptions -sALLOW_MEMORY_GROWTH=1")

# A library that neither throws nor catches is built without them: emscripten
# routes every call that an exception could pass through a JavaScript
# trampoline, which costs the calculation about a fifth of its time. An
# exception from below it (bad_alloc) still passes through to a catch above.
function(effectmaten_without_exceptions target)
  target_compile_options(${target} PRIVATE -fno-exceptions)
endfunction()

# A program run by node, not by a web page: one .js with its WebAssembly
# inside (node 20's fetch cannot load a .wasm file beside it), the real file
# system instead of one in memory, the caller's environment instead of
# emscripten's made-up one, and main()'s return value as the exit status.
set(EFFECTMATEN_NODE_ENVIRONMENT_JS "${CMAKE_CURRENT_LIST_DIR}/emscripten_node_environment.js")
function(effectmaten_node_program target)
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=node -sSINGLE_FILE=1 -sNODERAWFS=1 -sEXIT_RUNTIME=1
    "SHELL:--pre-js ${EFFECTMATEN_NODE_ENVIRONMENT_JS}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${EFFECTMATEN_NODE_ENVIRONMENT_JS}")
endfunction()

# ctest and the scripts start the programs with node (emscripten's toolchain
# file names the node it finds as the emulator).
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "node not found: install the Debian package nodejs")
endif()

# A script named like the program, beside its .js, that starts it under node:
# the program can then be called as any other.
function(effectmaten_node_launcher target)
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR "\" \"" node)
  file(GENERATE OUTPUT "$<TARGET_FILE_DIR:${target}>/$<TARGET_FILE_BASE_NAME:${target}>"
    CONTENT "#!/bin/sh\nexec \"${node}\" \"$<TARGET_FILE:${target}>\" \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endfunction()
