# Cross-builds for 64-bit Windows with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix). The
# posix thread model is the one with std::thread; its long double is the x87 80-bit format, as
# on Linux. Programs built here run on Linux under Wine, which CTest uses to run the tests.
#
#   cmake -S . -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingwTriple x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${mingwTriple}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${mingwTriple}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${mingwTriple}-windres REQUIRED)
find_program(CMAKE_AR NAMES ${mingwTriple}-gcc-ar-posix ${mingwTriple}-ar REQUIRED)
find_program(CMAKE_RANLIB NAMES ${mingwTriple}-gcc-ranlib-posix ${mingwTriple}-ranlib REQUIRED)
find_program(CMAKE_OBJDUMP NAMES ${mingwTriple}-objdump)
find_program(CMAKE_STRIP NAMES ${mingwTriple}-strip)

set(CMAKE_FIND_ROOT_PATH /usr/${mingwTriple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# CTest and gtest discovery run the built programs through Wine.
find_program(VANTRELLE_WINE NAMES wine)
if(VANTRELLE_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${VANTRELLE_WINE})
endif()
