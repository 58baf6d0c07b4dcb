#!/usr/bin/env bash
# Cross-builds the Windows program and its tests with mingw-w64 and runs them under Wine, on a
# fresh Wine prefix and a private X desktop (tests/win32/wine-session.sh). Called by test.sh
# with the Linux release build's directory, whose results the Windows build is held to.
#
# Usage: test-windows.sh LINUX_BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
linuxBuild=$(realpath "$1")
jobs=$(nproc)

cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
  -DVANTRELLE_LINUX_BUILD="$linuxBuild"
cmake --build build-windows -j "$jobs"
bash tests/win32/wine-session.sh build-windows/wine-logs \
  ctest --test-dir build-windows --output-on-failure -j "$jobs"
