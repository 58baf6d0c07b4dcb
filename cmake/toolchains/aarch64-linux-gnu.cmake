# Cross-builds for 64-bit ARM Linux (Raspberry Pi OS 64-bit, Debian arm64, ARM laptops) with
# Debian's g++-aarch64-linux-gnu.
#
#   bash scripts/deps-arch.sh arm64
#   cmake -S . -B build-arm64 -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VANTRELLE_DEBIAN_ARCH arm64)
set(VANTRELLE_CROSS_TRIPLET aarch64-linux-gnu)
set(VANTRELLE_MULTIARCH aarch64-linux-gnu)
set(VANTRELLE_QEMU_NAME qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/../DebianCross.cmake)
