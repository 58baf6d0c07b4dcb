# Cross-builds for 32-bit PC Linux (Debian i386) with Debian's g++-i686-linux-gnu. The 80-bit
# type is the x87's long double here too, passed on the stack as the 32-bit ABI does.
#
#   bash scripts/deps-arch.sh i386
#   cmake -S . -B build-i386 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VANTRELLE_DEBIAN_ARCH i386)
set(VANTRELLE_CROSS_TRIPLET i686-linux-gnu)
set(VANTRELLE_MULTIARCH i386-linux-gnu)
set(VANTRELLE_QEMU_NAME qemu-i386)
include(${CMAKE_CURRENT_LIST_DIR}/../DebianCross.cmake)
