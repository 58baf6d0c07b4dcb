# Cross-builds for 32-bit ARM Linux with hardware floating point (Raspberry Pi OS 32-bit, Debian
# armhf) with Debian's g++-arm-linux-gnueabihf. A 32-bit target: the compiler has no 128-bit
# integer, and the 80-bit type is computed in software without one.
#
#   bash scripts/deps-arch.sh armhf
#   cmake -S . -B build-armhf -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/arm-linux-gnueabihf.cmake
set(CMAKE_SYSTEM_PROCESSOR arm)
set(VANTRELLE_DEBIAN_ARCH armhf)
set(VANTRELLE_CROSS_TRIPLET arm-linux-gnueabihf)
set(VANTRELLE_MULTIARCH arm-linux-gnueabihf)
set(VANTRELLE_QEMU_NAME qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/../DebianCross.cmake)
