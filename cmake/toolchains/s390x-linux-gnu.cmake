# Cross-builds for IBM Z Linux (Debian s390x) with Debian's g++-s390x-linux-gnu. A big-endian
# machine whose long double is IEEE quad: the 80-bit type is computed in software, and every file
# the program writes must come out byte for byte as on a little-endian one.
#
#   bash scripts/deps-arch.sh s390x
#   cmake -S . -B build-s390x -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/s390x-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(VANTRELLE_DEBIAN_ARCH s390x)
set(VANTRELLE_CROSS_TRIPLET s390x-linux-gnu)
set(VANTRELLE_MULTIARCH s390x-linux-gnu)
set(VANTRELLE_QEMU_NAME qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/../DebianCross.cmake)
