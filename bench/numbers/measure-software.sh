#!/usr/bin/env bash
# Times the drawing (BM_Draw, all six option pairs) in a build with the hardware's 80-bit format
# and in one with the software type forced (-DVANTRELLE_SOFTWARE_REAL=ON), alternating between
# the two, and sets the fastest time of each side by side: the software build's drawing should
# take at most 1.3 times the hardware's, since few seeds take the exact path.
#
# Usage: measure-software.sh HARDWARE_BUILD SOFTWARE_BUILD [ROUNDS] (both with
# -DVANTRELLE_BUILD_BENCH=ON). Pin it to one processor for steadier figures:
#   taskset -c 5 bash bench/numbers/measure-software.sh build build-soft
set -euo pipefail
hardware=$1/bench/vantrelle_bench
software=$2/bench/vantrelle_bench
rounds=${3:-5}
for bench in "$hardware" "$software"; do
  [ -x "$bench" ] || { echo "$bench is missing: build with -DVANTRELLE_BUILD_BENCH=ON." >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ((round = 0; round < rounds; ++round)); do
  for side in hardware software; do
    bench=$hardware
    [ "$side" = software ] && bench=$software
    # CSV rows: name,iterations,real_time,cpu_time,time_unit,... with BM_Draw in microseconds.
    "$bench" --benchmark_filter='^BM_Draw/' --benchmark_format=csv 2>/dev/null |
      awk -F, -v side="$side" '$1 ~ /^"BM_Draw\// { gsub(/"/, "", $1); print side, $1, $3 }' \
        >>"$work/times"
  done
done

printf "%-14s %14s %14s %8s\n" drawing "hardware (us)" "software (us)" ratio
awk '
  { key = $2; if (!(($1, key) in best) || $3 < best[$1, key]) best[$1, key] = $3; names[key] = 1 }
  END {
    for (name in names) {
      printf "%-14s %14.1f %14.1f %8.2f\n", name, best["hardware", name],
        best["software", name], best["software", name] / best["hardware", name]
    }
  }' "$work/times" | sort | tee "$work/table"
awk '$4 > worst { worst = $4 }
  END { printf "worst ratio %.2f, goal at most 1.30: %s\n", worst, worst <= 1.3 ? "met" : "missed" }' \
  "$work/table"
