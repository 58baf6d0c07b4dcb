#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: unit, renderer, backend
# (offscreen) and end-to-end (under a real X server that the tests start themselves). Then the
# build with the software 80-bit type forced, held to the first. Then the Windows build,
# cross-built with mingw-w64, and its tests under Wine, the aarch64, armhf and s390x builds,
# cross-built, and their tests under qemu, and the browser build, made with emscripten, and its
# tests in headless Chromium. Then the Linux suite again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer, leaks counted as failures. VANTRELLE_QUICK=1 skips the sanitizer
# pass.
#
# Every stage runs, whatever the one before it did (a stage whose build failed runs no tests),
# and the failed ones are listed at the end; the exit code is 1 when any failed.
set -uo pipefail
cd "$(dirname "$0")/.."
set -e
source scripts/deps.sh test
source scripts/deps-windows.sh
source scripts/deps-web.sh
set +e
jobs=$(nproc)

failed=()
# stage NAME COMMAND...: runs one step; a failure is noted and the next step runs.
stage() {
  local name=$1
  shift
  echo "=== $name"
  if ! "$@"; then
    echo "=== $name: FAILED"
    failed+=("$name")
    return 1
  fi
}

if stage "release build" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVANTRELLE_WERROR=ON -DVANTRELLE_BUILD_TESTS=ON -DVANTRELLE_BUILD_BENCH=ON &&
  stage "release build" cmake --build build -j "$jobs"; then
  stage "release tests" ctest --test-dir build --output-on-failure -j "$jobs"
  # The software 80-bit type on x86-64, where the hardware's is at hand: its tests, and every
  # picture, report and dumped value the same as the hardware build's. It is built without the
  # compiler's 128-bit integer, as 32-bit processors build it; the first build's unit tests
  # hold the one with it to the hardware.
  if stage "software-real build" cmake -S . -B build-soft -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DVANTRELLE_WERROR=ON -DVANTRELLE_SOFTWARE_REAL=ON -DVANTRELLE_NO_INT128=ON \
    -DVANTRELLE_DESKTOP_TESTS=OFF \
    -DVANTRELLE_REFERENCE_BUILD="$PWD/build" &&
    stage "software-real build" cmake --build build-soft -j "$jobs" --target \
      vantrelle_unit_tests vantrelle_sincos_mpfr_tests vantrelle_render_tests \
      vantrelle_spirals_tests vantrelle_stored_png_tests vantrelle_explorer_model_tests \
      vantrelle-render \
      vantrelle_same_bits_dump; then
    stage "software-real tests" ctest --test-dir build-soft --output-on-failure -j "$jobs" \
      --label-exclude packaging
  fi
  # The other platforms' tests hold their builds to the Linux one's results and renderer.
  stage "Windows build and tests" bash scripts/test-windows.sh build
  # Under qemu: 64-bit ARM, 32-bit ARM and the big-endian s390x (scripts/test-arch.sh runs
  # i386 and ppc64el too).
  stage "aarch64 build and tests" bash scripts/test-arch.sh arm64 build
  stage "armhf build and tests" bash scripts/test-arch.sh armhf build
  stage "s390x build and tests" bash scripts/test-arch.sh s390x build
  stage "browser build and tests" bash scripts/test-web.sh build
else
  failed+=("software-real, Windows, aarch64, armhf, s390x and browser stages (not run: no"\
" Linux build to compare with)")
fi

if [ "${VANTRELLE_QUICK:-0}" != 1 ]; then
  if stage "sanitizer build" cmake -S . -B build-sanitize -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTRELLE_WERROR=ON -DVANTRELLE_SANITIZE=ON &&
    stage "sanitizer build" cmake --build build-sanitize -j "$jobs"; then
    export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1
    export LSAN_OPTIONS=suppressions=$PWD/tests/sanitizer/lsan.supp:print_suppressions=0
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    stage "sanitizer tests" ctest --test-dir build-sanitize --output-on-failure -j "$jobs" \
      --label-exclude release-only
  fi
fi

if ((${#failed[@]} > 0)); then
  echo "FAILED stages:"
  printf '  %s\n' "${failed[@]}"
  exit 1
fi
echo "All stages passed."
