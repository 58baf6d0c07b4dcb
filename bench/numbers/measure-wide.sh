#!/usr/bin/env bash
# Times each operation of the 80-bit format (NumbersBench.cpp) in a build whose software type
# works on the compiler's unsigned __int128 and in one built with -DVANTRELLE_NO_INT128=ON,
# where it works on two 64-bit words as on 32-bit processors, taking turns, and sets the fastest
# time of each beside the x87's as a Markdown table (ns per operation). The sine and cosine are
# the library's own on either kind of Real, so their figures show the two integers too.
#
# Usage: measure-wide.sh INT128_BUILD WORDS_BUILD [ROUNDS] (both with -DVANTRELLE_BUILD_BENCH=ON).
# Pin it to one processor for steadier figures:
#   taskset -c 5 bash bench/numbers/measure-wide.sh build build-wide
set -euo pipefail
wide=$1/bench/vantrelle_bench
words=$2/bench/vantrelle_bench
rounds=${3:-5}
for bench in "$wide" "$words"; do
  [ -x "$bench" ] || { echo "$bench is missing: build with -DVANTRELLE_BUILD_BENCH=ON." >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for ((round = 0; round < rounds; ++round)); do
  for side in int128 words; do
    bench=$wide
    [ "$side" = words ] && bench=$words
    # CSV rows: name,iterations,real_time,cpu_time,time_unit,bytes_per_second,items_per_second,...
    "$bench" --benchmark_filter='^BM_(Software|Hardware|SinCos)' --benchmark_format=csv \
      2>/dev/null |
      awk -F, -v side="$side" '$1 ~ /^"BM_/ && $7 != "" {
        gsub(/"/, "", $1); print side, $1, 1e9 / $7 }' >>"$work/times"
  done
done

awk '
  { key = $1 " " $2; if (!(key in best) || $3 < best[key]) best[key] = $3 }
  function cell(side, name) { return (side " " name) in best ? sprintf("%.1f", best[side " " name]) : "" }
  END {
    split("Add Multiply Divide Sqrt ThroughDouble ToInteger", operations, " ")
    split("+|×|÷|square root|to double and back|× and to a 64-bit integer", labels, "|")
    print "| operation | software, two words | software, __int128 | x87 |"
    print "| --- | ---: | ---: | ---: |"
    for (i = 1; i in operations; ++i) {
      printf "| %s | %s | %s | %s |\n", labels[i], cell("words", "BM_Software" operations[i]),
        cell("int128", "BM_Software" operations[i]), cell("int128", "BM_Hardware" operations[i])
    }
    printf "| sine and cosine, angles to 3,600 | %s | %s | |\n", cell("words", "BM_SinCos"),
      cell("int128", "BM_SinCos")
    printf "| sine and cosine, any exponent | %s | %s | |\n", cell("words", "BM_SinCosAnyExponent"),
      cell("int128", "BM_SinCosAnyExponent")
  }' "$work/times"
