# Cross-builds for 64-bit ARM Linux (Raspberry Pi OS 64-bit, Debian arm64, ARM laptops) with
# Debian's g++-aarch64-linux-gnu, against Qt, libpng and GoogleTest for arm64 installed beside the
# amd64 ones through multiarch (scripts/deps-arm64.sh). Programs built here run on this machine
# under qemu's user-mode emulator, which CTest uses to run the tests.
#
#   cmake -S . -B build-arm64 -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(armTriple aarch64-linux-gnu)
find_program(CMAKE_C_COMPILER NAMES ${armTriple}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${armTriple}-g++ REQUIRED)
find_program(CMAKE_AR NAMES ${armTriple}-gcc-ar ${armTriple}-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES ${armTriple}-gcc-ranlib ${armTriple}-ranlib REQUIRED)
find_program(CMAKE_STRIP NAMES ${armTriple}-strip)
find_program(CMAKE_OBJDUMP NAMES ${armTriple}-objdump)

# Multiarch keeps the arm64 libraries in /usr/lib/aarch64-linux-gnu and shares /usr/include.
set(CMAKE_LIBRARY_ARCHITECTURE ${armTriple})
set(CMAKE_FIND_ROOT_PATH /usr/${armTriple} /usr)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${armTriple}/pkgconfig:/usr/share/pkgconfig)

# Qt's code generators (moc, uic, rcc) are the host's.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)

# The .deb is for arm64.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)

# CTest and gtest discovery run the built programs through qemu. Without -L: the loader and
# libraries are the multiarch ones, where the arm64 programs look for them anyway.
find_program(VANTRELLE_QEMU NAMES qemu-aarch64)
if(VANTRELLE_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTRELLE_QEMU})
endif()
