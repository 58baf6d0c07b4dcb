#!/usr/bin/env python3
"""Starts an Xvfb server on a display number that the server picks itself, and keeps it.

Several test runs on one machine start their servers at the same moment. A script that picks a
free number first and starts the server on it afterwards races every other script that looks at
the same moment; so the choice is left to the server (its -displayfd), which takes a number by
creating the number's lock file and socket, and which only a free number lets through. The
cookie file holds one entry that serves any display number, written before the number is
known, so that only the holder of the file can use the server.

Usage: private-display.py --auth FILE --display-file FILE --screen WxHxD [--dpi N]

Writes the cookie to --auth; once the server accepts clients, writes its display number and a
newline to --display-file (as a whole: the file appears complete or not at all); then stays as
the server's keeper until the server ends, and returns its exit code. SIGTERM, SIGINT or SIGHUP
ends the server (killed if it has not ended within a second); the server also ends when its
keeper dies. Exits with 1 and one line on standard error when the server exits or stays silent
for 20 s before it has taken a number. The server's own output goes to standard error.
"""

import argparse
import ctypes
import os
import select
import signal
import subprocess
import sys
import time

# The X authority file's family for an entry that matches every address, and the entry's
# length-prefixed fields: family, address, display number, protocol name, cookie.
FAMILY_WILD = 0xFFFF
COOKIE_NAME = b"MIT-MAGIC-COOKIE-1"
START_LIMIT = 20.0


def authority_entry(cookie: bytes) -> bytes:
    def field(data: bytes) -> bytes:
        return len(data).to_bytes(2, "big") + data

    return FAMILY_WILD.to_bytes(2, "big") + field(b"") + field(b"") + field(COOKIE_NAME) + field(
        cookie
    )


def write_authority(path: str) -> None:
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o600)
    with os.fdopen(descriptor, "wb") as file:
        file.write(authority_entry(os.urandom(16)))


def end_with_parent() -> None:
    # PR_SET_PDEATHSIG: the server gets SIGTERM when its keeper dies, even of SIGKILL.
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)


def read_display_number(server: subprocess.Popen, reader: int) -> str:
    """The number the server writes once it accepts clients; empty if it exits or stays silent."""
    received = b""
    deadline = time.monotonic() + START_LIMIT
    while not received.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            return ""
        ready, _, _ = select.select([reader], [], [], remaining)
        if ready:
            chunk = os.read(reader, 64)
            if not chunk:
                return ""
            received += chunk
    number = received.strip().decode("ascii", "replace")
    return number if number.isdigit() and server.poll() is None else ""


def end_server(server: subprocess.Popen) -> None:
    if server.poll() is not None:
        return
    server.terminate()
    try:
        server.wait(1.0)
    except subprocess.TimeoutExpired:
        server.kill()
        server.wait()


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--auth", required=True)
    parser.add_argument("--display-file", required=True)
    parser.add_argument("--screen", required=True)
    parser.add_argument("--dpi", default="96")
    options = parser.parse_args()

    write_authority(options.auth)
    reader, writer = os.pipe()
    command = ["Xvfb", "-displayfd", str(writer), "-auth", options.auth, "-nolisten", "tcp",
               "-noreset", "-dpi", options.dpi, "-screen", "0", options.screen]
    server = subprocess.Popen(command, pass_fds=[writer], stdin=subprocess.DEVNULL,
                              stdout=sys.stderr, preexec_fn=end_with_parent)
    os.close(writer)

    def on_signal(number, _frame):
        end_server(server)
        sys.exit(128 + number)

    for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(number, on_signal)

    display = read_display_number(server, reader)
    os.close(reader)
    if not display:
        end_server(server)
        print(f"Xvfb took no display number within {START_LIMIT:.0f} s (exit code "
              f"{server.returncode}).", file=sys.stderr)
        return 1
    partial = options.display_file + ".partial"
    with open(partial, "w", encoding="ascii") as file:
        file.write(display + "\n")
    os.replace(partial, options.display_file)
    return server.wait()


if __name__ == "__main__":
    sys.exit(main())
