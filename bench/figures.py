"""Puts a benchmark's figures into bench/README.md, between the two marker lines of its name, so
that the figures there are always the ones a run of the benchmark printed."""

import pathlib
import sys

README = pathlib.Path(__file__).resolve().parent / "README.md"


def write(name: str, text: str) -> None:
    begin = f"<!-- figures of {name}: begin -->"
    end = f"<!-- figures of {name}: end -->"
    lines = README.read_text(encoding="utf-8").split("\n")
    if begin not in lines or end not in lines:
        sys.exit(f"figures.py: {README} has no markers for {name}")
    first, last = lines.index(begin), lines.index(end)
    lines[first + 1:last] = text.rstrip("\n").split("\n")
    README.write_text("\n".join(lines), encoding="utf-8")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: figures.py NAME < FIGURES")
    write(sys.argv[1], sys.stdin.read())
