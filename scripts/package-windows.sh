#!/usr/bin/env bash
# Cross-builds the Windows program with mingw-w64 and writes its packages: the installer
# build-windows/Vantrelle-<version>-win64.exe (NSIS) and the portable
# build-windows/Vantrelle-<version>-win64.zip. Installs the Debian packages it needs when
# missing, as test.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh test
source scripts/deps-windows.sh

cmake -S . -B build-windows -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake
cmake --build build-windows -j "$(nproc)"
cmake --build build-windows --target package
ls -l build-windows/Vantrelle-*-win64.exe build-windows/Vantrelle-*-win64.zip
