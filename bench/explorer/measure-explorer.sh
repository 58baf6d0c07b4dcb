#!/usr/bin/env bash
# The explorer's benchmark: vantrelle-explorer-bench on Qt's offscreen platform, its slider
# stepped by key presses at 901 seeds and at 100,000, every finished picture held to the
# renderer's; the script prints its table against the goals and writes it into bench/README.md.
#
# Usage: bench/explorer/measure-explorer.sh BUILD_DIR [STEPS [DRAWINGS]]   (200 and 11)
# With VANTRELLE_BENCH_CPU set, the benchmark runs pinned to that processor (taskset -c).
set -euo pipefail
build=${1:?usage: measure-explorer.sh BUILD_DIR [STEPS [DRAWINGS]]}
steps=${2:-200}
drawings=${3:-11}
bench=$build/bench/explorer/vantrelle-explorer-bench
[ -x "$bench" ] || { echo "measure-explorer.sh: $bench is missing" >&2; exit 1; }
pin=()
if [ -n "${VANTRELLE_BENCH_CPU:-}" ]; then pin=(taskset -c "$VANTRELLE_BENCH_CPU"); fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
load=$(cut -d' ' -f1 /proc/loadavg)
QT_QPA_PLATFORM=offscreen "${pin[@]}" "$bench" --steps "$steps" --drawings "$drawings" \
  >"$scratch/table.md"
where="load average $load at the start"
[ -z "${VANTRELLE_BENCH_CPU:-}" ] || where+=", pinned to processor $VANTRELLE_BENCH_CPU"
{
  echo "Measured on $(nproc) processors ($(uname -m)), $where, on Qt's offscreen platform:"
  echo
  cat "$scratch/table.md"
} >"$scratch/figures.md"
cat "$scratch/figures.md"
python3 "$(dirname "$0")/../figures.py" measure-explorer <"$scratch/figures.md"
