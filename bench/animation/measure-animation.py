#!/usr/bin/env python3
"""The renderer's animated GIF at the limits of its options: the wall time and the peak memory
(the largest resident set) of `vantrelle-render --animate` as a fresh process, for the most
seeds on the largest picture in both styles, beside smaller drawings for scale, with the GIF's
size and number of frames. Writes the table into bench/README.md and prints it.

Usage: bench/animation/measure-animation.py BUILD_DIR [--quick]
(--quick leaves out the million seeds, which take minutes each)"""

import os
import pathlib
import platform
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
import figures  # noqa: E402

CASES = [  # seeds, size, style
    (100_000, 425, 0),
    (100_000, 4096, 0),
    (100_000, 4096, 1),
    (1_000_000, 4096, 0),
    (1_000_000, 4096, 1),
]


def frames_of(path: pathlib.Path) -> int:
    """The number of images in a GIF, read block by block as the format lays them out."""
    data = path.read_bytes()
    at = 13
    if data[10] & 0x80:
        at += 3 << ((data[10] & 7) + 1)
    images = 0
    while at < len(data) and data[at] != 0x3B:
        if data[at] == 0x21:  # an extension: label, then sub-blocks
            at += 2
        else:  # an image: its descriptor, a local colour table, the code size, sub-blocks
            images += 1
            flags = data[at + 9]
            at += 10 + ((3 << ((flags & 7) + 1)) if flags & 0x80 else 0) + 1
        while data[at] != 0:
            at += data[at] + 1
        at += 1
    return images


def measure(render: str, seeds: int, size: int, style: int, scratch: pathlib.Path):
    gif = scratch / "a.gif"
    command = [render, "--seeds", str(seeds), "--size", str(size), "--style", str(style),
               "--animate", str(gif)]
    start = time.monotonic()
    child = subprocess.Popen(command)
    _, status, usage = os.wait4(child.pid, 0)
    seconds = time.monotonic() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"measure-animation.py: {' '.join(command)} failed")
    return seconds, usage.ru_maxrss / 1024, gif.stat().st_size / 2**20, frames_of(gif)


def main() -> None:
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "--quick"):
        sys.exit(__doc__.split("\n\n")[1])
    render = os.path.join(sys.argv[1], "tools", "vantrelle-render")
    if not os.access(render, os.X_OK):
        sys.exit(f"measure-animation.py: {render} is missing")
    quick = len(sys.argv) == 3
    rows = ["| seeds | size | style | time | peak memory | GIF | frames |",
            "|------:|-----:|:-----:|-----:|------------:|----:|-------:|"]
    with tempfile.TemporaryDirectory() as scratch:
        for seeds, size, style in CASES:
            if quick and seeds > 100_000:
                continue
            seconds, memory, megabytes, frames = measure(render, seeds, size, style,
                                                         pathlib.Path(scratch))
            rows.append(f"| {seeds:,} | {size} | {style} | {seconds:.1f} s | {memory:.0f} MiB | "
                        f"{megabytes:.1f} MiB | {frames:,} |")
            print(rows[-1], flush=True)
    load = os.getloadavg()[0]
    text = "\n".join([f"Measured on {os.cpu_count()} processors ({platform.machine()}), load "
                      f"average {load:.1f} at the end, one process at a time:", ""] + rows)
    figures.write("measure-animation", text)
    print(text)


if __name__ == "__main__":
    main()
