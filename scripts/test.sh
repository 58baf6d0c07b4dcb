#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: unit, renderer, window
# (offscreen) and end-to-end (under a real X server that the tests start themselves). Then the
# build with the software 80-bit type forced, held to the first. Then the Windows build,
# cross-built with mingw-w64, and its tests under Wine, the aarch64 build, cross-built, and its
# tests under qemu, and the browser build, made with emscripten, and its tests in headless
# Chromium. Then the Linux suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, leaks counted as failures. VANTRELLE_QUICK=1 skips the sanitizer
# pass.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
source scripts/deps-windows.sh
source scripts/deps-web.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON \
  -DVANTRELLE_BUILD_BENCH=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

# The software 80-bit type on x86-64, where the hardware's is at hand: its tests, and every
# picture, report and dumped value the same as the hardware build's.
cmake -S . -B build-soft -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON \
  -DVANTRELLE_SOFTWARE_REAL=ON -DVANTRELLE_DESKTOP_TESTS=OFF -DVANTRELLE_REFERENCE_BUILD="$PWD/build"
cmake --build build-soft -j "$jobs" --target vantrelle_unit_tests vantrelle_render_tests \
  vantrelle_spirals_tests vantrelle-render vantrelle_same_bits_dump
ctest --test-dir build-soft --output-on-failure -j "$jobs" --label-exclude packaging

bash scripts/test-windows.sh build
bash scripts/test-arm64.sh build

bash scripts/test-web.sh build

if [ "${VANTRELLE_QUICK:-0}" != 1 ]; then
  cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELLE_WERROR=ON \
    -DVANTRELLE_SANITIZE=ON
  cmake --build build-sanitize -j "$jobs"
  export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
  export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs" --label-exclude release-only
fi
