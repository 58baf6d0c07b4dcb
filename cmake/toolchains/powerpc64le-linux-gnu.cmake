# Cross-builds for 64-bit little-endian POWER Linux (Debian ppc64el) with Debian's
# g++-powerpc64le-linux-gnu. Its long double is IBM's double-double, nothing like the x87's; the
# 80-bit type is computed in software.
#
#   bash scripts/deps-arch.sh ppc64el
#   cmake -S . -B build-ppc64el -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/powerpc64le-linux-gnu.cmake
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
set(VANTRELLE_DEBIAN_ARCH ppc64el)
set(VANTRELLE_CROSS_TRIPLET powerpc64le-linux-gnu)
set(VANTRELLE_MULTIARCH powerpc64le-linux-gnu)
set(VANTRELLE_QEMU_NAME qemu-ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/../DebianCross.cmake)
