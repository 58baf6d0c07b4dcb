# Cross-builds for 32-bit PC Linux (Debian i386) with Debian's g++-i686-linux-gnu. The 80-bit
# type is the x87's long double here too, passed on the stack as the 32-bit ABI does, in the
# x87's default extended precision, and spilled in full. Doubles are computed with SSE2, as on
# x86-64: on the x87 each double operation would be rounded twice, to 64 bits and then to 53,
# which now and then gives other bits (the fast positions refuse to build so). The program
# needs a processor with SSE2, which every PC since the Pentium 4 and the Athlon 64 has.
#
#   bash scripts/deps-arch.sh i386
#   cmake -S . -B build-i386 -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/i686-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR i686)
set(VANTRELLE_DEBIAN_ARCH i386)
set(VANTRELLE_CROSS_TRIPLET i686-linux-gnu)
set(VANTRELLE_MULTIARCH i386-linux-gnu)
set(VANTRELLE_QEMU_NAME qemu-i386)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/../DebianCross.cmake)
