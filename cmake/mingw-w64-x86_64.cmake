# Cross build for 64-bit Windows with Debian's mingw-w64 compiler (posix
# threads, so that std::thread and std::mutex work), linked statically: the
# programs are single .exe files that need no DLL beside them.
#
#   cmake --preset windows        # or -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(EFFECTMATEN_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${EFFECTMATEN_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${EFFECTMATEN_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${EFFECTMATEN_MINGW_TRIPLET}-windres)

# Headers and libraries come from the cross tree only; programs (cmake's own
# helpers) from the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/${EFFECTMATEN_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ run-times and winpthreads go into each executable.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
