#!/usr/bin/env python3
"""Reads the event log of a program that has ended and says whether its close went as it must.

The program writes the log when VANTRELLE_EVENT_LOG names a file (toolkit/include/Toolkit/
EventLog.h): "drawing started", "drawing finished cksum CRC LENGTH", "close received", and
"presses dropped N" for the button presses that never started because the close had come.

Usage: event-log.py LOG EXPECTED_PNG [--presses-dropped]

A close must come while a drawing is under way; every drawing under way then goes on to its
end, no drawing starts after it, and the first drawing to end after it has the picture of
EXPECTED_PNG. With --presses-dropped, presses must also have waited at the close and been
dropped. Prints "UNDER_WAY DROPPED" (the drawings under way at the close, the presses dropped)
and exits with 0 when all that holds; prints why and exits with 1 when it does not; exits with
2, printing what it saw, when the run showed nothing either way: the close came while no drawing
was under way, or, with --presses-dropped, while no press waited.
"""

import subprocess
import sys


def posix_checksum(data: bytes) -> int:
    """The CRC that POSIX cksum prints: CRC-32 of polynomial 04C11DB7, MSB first, over the bytes
    and then the length's bytes, lowest first, inverted."""

    def add(crc: int, byte: int) -> int:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7 if crc & 0x80000000 else crc << 1) & 0xFFFFFFFF
        return crc

    crc = 0
    for byte in data:
        crc = add(crc, byte)
    length = len(data)
    while length:
        crc = add(crc, length & 0xFF)
        length >>= 8
    return crc ^ 0xFFFFFFFF


def picture_line(png: str) -> str:
    """How the log gives the picture of PNG: its pixels as bytes R, G, B, row after row."""
    pixels = subprocess.run(["convert", png, "-depth", "8", "rgb:-"], check=True,
                            capture_output=True).stdout
    return f"cksum {posix_checksum(pixels)} {len(pixels)}"


class Verdict(Exception):
    def __init__(self, code: int, text: str):
        super().__init__(text)
        self.code = code


def check(lines: list, expected: str, presses_must_drop: bool) -> str:
    under_way = 0
    at_close = None  # the drawings under way when the close came
    first_end = None
    dropped = 0
    for number, line in enumerate(lines, 1):
        if line == "drawing started":
            if at_close is not None:
                raise Verdict(1, f"a drawing started after the close (line {number}).")
            under_way += 1
        elif line.startswith("drawing finished "):
            if under_way == 0:
                raise Verdict(1, f"a drawing's end without its start (line {number}).")
            under_way -= 1
            if at_close is not None and first_end is None:
                first_end = line[len("drawing finished "):]
        elif line == "close received":
            if at_close is not None:
                continue
            if under_way == 0:
                raise Verdict(2, "the close came while no drawing was under way.")
            at_close = under_way
        elif line.startswith("presses dropped "):
            dropped += int(line.split()[-1])
    if at_close is None:
        raise Verdict(1, "the program ended without a close request.")
    if under_way:
        raise Verdict(1, f"the program ended with {under_way} drawings under way, which the close "
                         "cut short.")
    if first_end != expected:
        raise Verdict(1, f'the drawing under way at the close ended with the picture "{first_end}",'
                         f' not with the expected "{expected}".')
    if presses_must_drop and dropped == 0:
        raise Verdict(2, f"no press waited when the close came ({at_close} drawings under way).")
    return f"{at_close} {dropped}"


def main() -> int:
    arguments = [argument for argument in sys.argv[1:] if argument != "--presses-dropped"]
    if len(arguments) != 2:
        print(__doc__.split("\n\n")[2], file=sys.stderr)
        return 1
    log, png = arguments
    try:
        with open(log, encoding="utf-8") as file:
            lines = file.read().splitlines()
        print(check(lines, picture_line(png), "--presses-dropped" in sys.argv[1:]))
        return 0
    except Verdict as verdict:
        print(f"{verdict} (event log {log})")
        return verdict.code
    except (OSError, subprocess.CalledProcessError) as error:
        print(f"the event log {log} or the picture {png} could not be read: {error}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
