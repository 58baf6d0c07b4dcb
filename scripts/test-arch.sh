#!/usr/bin/env bash
# Cross-builds Vantrelle for 64-bit ARM Linux and runs its tests under qemu's user-mode
# emulator: the unit and seam tests, the renderer's and the spiral analysis's, the comparison of
# every picture, report and dumped value with the x86-64 build's, and one end-to-end run of the
# arm64 window on an X server of its own. Then makes the arm64 Debian package
# (build-arm64/vantrelle_<version>_arm64.deb). Called by test.sh with the x86-64 release
# build's directory, whose results the arm64 build is held to.
#
# Usage: test-arm64.sh LINUX_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/deps-arm64.sh
linuxBuild=$(realpath "$1")
jobs=$(nproc)

cmake -S . -B build-arm64 -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/aarch64-linux-gnu.cmake \
  -DVANTRELLE_REFERENCE_BUILD="$linuxBuild"
cmake --build build-arm64 -j "$jobs"
# The event log's death test starts the test program afresh for its child, which qemu-user
# cannot do without the emulator registered with the kernel; the log is no matter of the
# processor, and the x86-64 and Windows builds run it.
ctest --test-dir build-arm64 --output-on-failure -j "$jobs" -E '^EventLogDeathTest\.'
cmake --build build-arm64 --target package
