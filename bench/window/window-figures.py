#!/usr/bin/env python3
"""The figures of measure-window.sh: each run of both programs, then the medians, their ratio
and whether it meets its goal.

Usage: window-figures.py BARE_RUNS VANTRELLE_RUNS

Each file has one line per run: start to mapped ms, click to finished picture ms, VmRSS kB and
start to first frame ms, separated by blanks.
"""

import statistics
import sys

# Label, unit, column of the runs' files, goal for Vantrelle over the bare window (None: only
# shown), and the divisor from the column's unit to the shown one.
ROWS = (
    ("start to window mapped", "ms", 0, 1.2, 1),
    ("resident memory after one drawing", "MiB", 2, 1.2, 1024),
    ("click to finished picture", "ms", 1, 2.0, 1),
    ("start to first frame on screen", "ms", 3, None, 1),
)


def read_runs(path: str) -> list:
    with open(path, encoding="ascii") as file:
        return [[float(figure) for figure in line.split()] for line in file if line.strip()]


def table(bare: list, vantrelle: list) -> list:
    lines = [f"{f'median of {len(bare)} runs':<38} {'bare':>10} {'Vantrelle':>10} {'ratio':>7}   "
             f"{'goal':<9} result"]
    for label, unit, column, goal, divisor in ROWS:
        b = statistics.median(run[column] for run in bare)
        v = statistics.median(run[column] for run in vantrelle)
        ratio = v / b
        goal_text = "none" if goal is None else f"<= {goal:.1f} x"
        result = "-" if goal is None else "met" if ratio <= goal else "missed"
        lines.append(f"{f'{label} ({unit})':<38} {b / divisor:10.1f} {v / divisor:10.1f} "
                     f"{ratio:7.2f}   {goal_text:<9} {result}")
    return lines


def main() -> int:
    if len(sys.argv) != 3:
        print(__doc__.split("\n\n")[1], file=sys.stderr)
        return 2
    bare, vantrelle = read_runs(sys.argv[1]), read_runs(sys.argv[2])
    if not bare or len(bare) != len(vantrelle) or any(len(run) != 4 for run in bare + vantrelle):
        print("the runs' files differ in length or hold lines of other than four figures",
              file=sys.stderr)
        return 1
    print("Each run (bare window | Vantrelle): start to mapped ms, click to finished picture ms,")
    print("VmRSS kB, start to first frame ms")
    with open(sys.argv[1], encoding="ascii") as b, open(sys.argv[2], encoding="ascii") as v:
        for bare_line, vantrelle_line in zip(b, v):
            print(f"{bare_line.rstrip()}  |  {vantrelle_line.rstrip()}")
    print()
    print("\n".join(table(bare, vantrelle)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
