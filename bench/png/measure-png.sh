#!/usr/bin/env bash
# The renderer's whole PNG process beside vantrelle-cairo-sunflower, a C program that draws the
# same picture with cairo and writes it with cairo's PNG writer: for each option pair, hyperfine
# times both as fresh processes in turn (each writing into one scratch folder), and the script
# prints the medians, their ratio and the two files' sizes.
#
# Usage: bench/png/measure-png.sh BUILD_DIR [RUNS]   (RUNS per program and pair, 30 by default)
set -euo pipefail
build=${1:?usage: measure-png.sh BUILD_DIR [RUNS]}
runs=${2:-30}
render=$build/tools/vantrelle-render
cairo=$build/bench/vantrelle-cairo-sunflower
for program in "$render" "$cairo"; do
  [ -x "$program" ] || { echo "measure-png.sh: $program is missing (build with benchmarks)" >&2; exit 1; }
done
command -v hyperfine >/dev/null || { echo "measure-png.sh: hyperfine is missing" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf '%-8s %12s %12s %8s %12s %12s\n' options render-ms cairo-ms ratio render-B cairo-B
for rotation in 0 1 2; do
  for style in 0 1; do
    hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$scratch/times.json" \
      "$render --rotation $rotation --style $style --output $scratch/render.png" \
      "$cairo $rotation $style $scratch/cairo.png" >/dev/null
    # The two medians in seconds, in the order the commands were given.
    mapfile -t medians < <(grep -o '"median": *[0-9.e-]*' "$scratch/times.json" | grep -o '[0-9.e-]*$')
    awk -v options="$rotation/$style" -v r="${medians[0]}" -v c="${medians[1]}" \
      -v rs="$(stat -c %s "$scratch/render.png")" -v cs="$(stat -c %s "$scratch/cairo.png")" \
      'BEGIN { printf "%-8s %12.2f %12.2f %8.2f %12d %12d\n", options, r * 1000, c * 1000, c / r, rs, cs }'
  done
done
