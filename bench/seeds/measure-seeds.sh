#!/usr/bin/env bash
# The renderer's whole process for 100,000 seeds, drawn and counted: for each style, hyperfine
# times `vantrelle-render --seeds 100000 --counts --output FILE.png` as a fresh process, beside
# the same for the window's 901 seeds, and the script prints the medians against the goal of
# 150 ms for 100,000 seeds.
#
# Usage: bench/seeds/measure-seeds.sh BUILD_DIR [RUNS]   (RUNS per command, 20 by default)
set -euo pipefail
build=${1:?usage: measure-seeds.sh BUILD_DIR [RUNS]}
runs=${2:-20}
render=$build/tools/vantrelle-render
[ -x "$render" ] || { echo "measure-seeds.sh: $render is missing" >&2; exit 1; }
command -v hyperfine >/dev/null || { echo "measure-seeds.sh: hyperfine is missing" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf '%-7s %10s %12s %14s %s\n' style 901-ms 100000-ms goal result
for style in 0 1; do
  hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$scratch/times.json" \
    --output=pipe \
    "$render --style $style --counts --output $scratch/few.png" \
    "$render --style $style --seeds 100000 --counts --output $scratch/many.png" >/dev/null
  mapfile -t medians < <(grep -o '"median": *[0-9.e-]*' "$scratch/times.json" | grep -o '[0-9.e-]*$')
  awk -v style="$style" -v few="${medians[0]}" -v many="${medians[1]}" \
    'BEGIN { printf "%-7s %10.2f %12.2f %14s %s\n", style, few * 1000, many * 1000, "<= 150 ms",
             many * 1000 <= 150 ? "met" : "missed" }'
done
