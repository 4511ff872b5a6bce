# Cross build for 64-bit ARM Linux with Debian's aarch64 compiler; the
# programs and tests run here under qemu-user, with the cross tree's C and C++
# run-times (Debian packages g++-aarch64-linux-gnu and qemu-user).
#
#   cmake --preset arm64        # or -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(EFFECTMATEN_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${EFFECTMATEN_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${EFFECTMATEN_CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${EFFECTMATEN_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# ctest (and GoogleTest's test discovery) run each program through qemu.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/${EFFECTMATEN_CROSS_TRIPLET})
