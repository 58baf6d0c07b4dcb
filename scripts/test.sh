#!/usr/bin/env bash
# Builds everything with warnings as errors and runs every test: unit, renderer, window
# (offscreen) and end-to-end (under a real X server that the tests start themselves).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"
