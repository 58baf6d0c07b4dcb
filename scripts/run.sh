#!/usr/bin/env bash
# Builds the program and starts it, installing what that needs first (the tests' packages are
# test.sh's).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh run
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_BUILD_TESTS=OFF
cmake --build build --target Vantrelle vantrelle-render
exec ./build/program/Vantrelle
