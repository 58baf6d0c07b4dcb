#!/usr/bin/env bash
# The renderer's whole process for 100,000 seeds, drawn and counted: for each style, hyperfine
# times `vantrelle-render --seeds 100000 --counts --output FILE.png` as a fresh process, beside
# the same for the window's 901 seeds, and the script prints the medians against the goal of
# 150 ms for 100,000 seeds and writes them into bench/README.md.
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

# The figures go to standard output and into bench/README.md.
{
  echo "Medians (and ranges) of $runs runs of each command, on $(nproc) processors, load average"
  echo "$(cut -d' ' -f1 /proc/loadavg) at the start:"
  echo
  echo "| style | 901 seeds | 100,000 seeds | goal | result |"
  echo "|:-----:|----------:|--------------:|------|--------|"
  for style in 0 1; do
    hyperfine -N --style none --warmup 3 --runs "$runs" --export-json "$scratch/times.json" \
      --output=pipe \
      "$render --style $style --counts --output $scratch/few.png" \
      "$render --style $style --seeds 100000 --counts --output $scratch/many.png" >/dev/null
    python3 - "$style" "$scratch/times.json" <<'PYTHON'
import json, sys
style, path = sys.argv[1], sys.argv[2]
few, many = json.load(open(path))["results"]
def ms(result, key):
    return result[key] * 1000
median = ms(many, "median")
print(f"| {style} | {ms(few, 'median'):.1f} ms | {median:.1f} ms "
      f"({ms(many, 'min'):.0f}–{ms(many, 'max'):.0f}) | ≤ 150 ms | "
      f"{'met' if median <= 150 else 'missed'} |")
PYTHON
  done
} > "$scratch/figures.md"
cat "$scratch/figures.md"
python3 "$(dirname "$0")/../figures.py" measure-seeds < "$scratch/figures.md"
