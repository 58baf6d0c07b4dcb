#!/usr/bin/env bash
# Cross-builds Vantrelle for another Debian architecture and runs its tests under qemu's
# user-mode emulator: the unit and seam tests, the renderer's and the spiral analysis's, the
# comparison of every picture, report and dumped value with the x86-64 build's, and one
# end-to-end run of that architecture's window on an X server of its own (for i386, the same
# results on this machine's own processor as well). Then makes its Debian
# package (build-ARCH/vantrelle_<version>_ARCH.deb). Called by test.sh with the x86-64 release
# build's directory, whose results the build is held to.
#
# Usage: test-arch.sh ARCH LINUX_BUILD_DIR   (ARCH: arm64, armhf, i386, ppc64el, s390x)
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:?Usage: test-arch.sh ARCH LINUX_BUILD_DIR}
linuxBuild=$(realpath "${2:?Usage: test-arch.sh ARCH LINUX_BUILD_DIR}")
source scripts/deps-arch.sh "$arch"
jobs=$(nproc)
buildDir=build-$arch

cmake -S . -B "$buildDir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE="cmake/toolchains/$VANTRELLE_ARCH_TRIPLET.cmake" \
  -DVANTRELLE_REFERENCE_BUILD="$linuxBuild"
cmake --build "$buildDir" -j "$jobs"
# The event log's death test starts the test program afresh for its child, which qemu-user
# cannot do without the emulator registered with the kernel; the log is no matter of the
# processor, and the x86-64 and Windows builds run it.
ctest --test-dir "$buildDir" --output-on-failure -j "$jobs" -E '^EventLogDeathTest\.'
# The i386 programs run on this PC's own processor too, through the root's loader: the same
# results there come from the real x87 with the 32-bit calling convention, where qemu computes
# the x87's arithmetic in software.
if [ "$arch" = i386 ]; then
  bash tests/bits/same-results.sh "$linuxBuild" "$buildDir" "$buildDir/same-results-native" \
    "$VANTRELLE_SYSROOT/lib/ld-linux.so.2" --library-path \
    "$VANTRELLE_SYSROOT/lib/i386-linux-gnu:$VANTRELLE_SYSROOT/usr/lib/i386-linux-gnu"
fi
cmake --build "$buildDir" --target package
