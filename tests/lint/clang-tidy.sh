#!/usr/bin/env bash
# Runs clang-tidy, with the checks of the repository's .clang-tidy, over the project's own
# sources in a build's compile_commands.json: in a Linux build every source file of the
# program, the toolkit, the Qt backend and the renderer; in a Windows cross-build (win32) the
# Win32 backend's and the toolkit's Windows output file, parsed for the mingw-w64 target with its
# C++ library. Any finding fails.
# Usage: clang-tidy.sh SOURCE_DIR BUILD_DIR [win32]
set -euo pipefail
source=$(realpath "$1")
build=$(realpath "$2")
command -v clang-tidy >/dev/null || { echo "FAIL: clang-tidy is not installed."; exit 1; }
[ -f "$build/compile_commands.json" ] || { echo "FAIL: $build has no compile_commands.json."; exit 1; }

cd "$source"
if [ "${3:-}" = win32 ]; then
  compiler=x86_64-w64-mingw32-g++-posix
  command -v "$compiler" >/dev/null || { echo "FAIL: $compiler is not installed."; exit 1; }
  # The cross-compiler's C++ library and the mingw-w64 headers; not GCC's own intrinsics, which
  # name builtins that clang has under other names (clang brings its own).
  mapfile -t includes < <(echo | "$compiler" -std=c++20 -E -x c++ -v - 2>&1 |
    sed -n '/#include <...> search starts here:/,/End of search list/p' | sed -n 's/^ //p' |
    grep -v -e '/include$' -e 'include-fixed')
  includes+=(/usr/x86_64-w64-mingw32/include)
  arguments=(--extra-arg=--target=x86_64-w64-mingw32 --extra-arg=-nostdinc++)
  for directory in "${includes[@]}"; do arguments+=("--extra-arg=-isystem$directory"); done
  mapfile -t files < <(git ls-files 'backend/win32/*.cpp' 'toolkit/src/OutputFileWindows.cpp')
  ((${#files[@]} > 0)) || { echo "FAIL: no Win32 sources found under $source."; exit 1; }
  printf '%s\0' "${files[@]}" |
    xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet "${arguments[@]}" 2>/dev/null
  echo "clang-tidy: ${#files[@]} files of the Win32 backend, no findings"
  exit 0
fi

# The Win32 backend and the Windows output file are built only by the Windows cross-build, and
# linted with it; the web backend only by the emscripten build, which this Linux build is not.
mapfile -t files < <(git ls-files 'program/*.cpp' 'toolkit/*.cpp' 'backend/*.cpp' 'tools/*.cpp' \
  ':!:backend/win32/*' ':!:backend/web/*' ':!:toolkit/src/OutputFileWindows.cpp')
((${#files[@]} > 0)) || { echo "FAIL: no sources found under $source."; exit 1; }
printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 4 clang-tidy -p "$build" --quiet 2>/dev/null
echo "clang-tidy: ${#files[@]} files, no findings"
