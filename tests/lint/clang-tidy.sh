#!/usr/bin/env bash
# Runs clang-tidy, with the checks of the repository's .clang-tidy, over every source file of
# the program, the toolkit, the Qt backend and the renderer in a build's compile_commands.json.
# Any finding fails. Usage: clang-tidy.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$(realpath "$1")
build=$(realpath "$2")
command -v clang-tidy >/dev/null || { echo "FAIL: clang-tidy is not installed."; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "FAIL: $build has no compile_commands.json."; exit 1; }

cd "$source"
# The Win32 backend is built only by the Windows cross-build, and the web backend only by the
# emscripten build, which this Linux build is neither.
mapfile -t files < <(git ls-files 'program/*.cpp' 'toolkit/*.cpp' 'backend/*.cpp' 'tools/*.cpp' \
  ':!:backend/win32/*' ':!:backend/web/*')
((${#files[@]} > 0)) || { echo "FAIL: no sources found under $source."; exit 1; }
printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "clang-tidy: ${#files[@]} files, no findings"
