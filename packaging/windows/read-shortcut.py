#!/usr/bin/env python3
"""Prints what a Windows shortcut (.lnk) starts, one NAME=VALUE line each: the program's path as
the link's local base path gives it (target), its command-line arguments (arguments) and the
folder it starts in (working-directory). The file is read as the Shell Link binary format lays it
out: the header with its flags, the item list and the link information that those flags announce,
then the strings in their fixed order. A file that is not a shortcut, or ends early, is an error.

Usage: read-shortcut.py FILE.lnk
"""
import struct
import sys

HEADER_SIZE = 0x4C
# The class identifier that every shortcut's header carries, in the bytes as they are stored.
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")
HAS_ID_LIST, HAS_LINK_INFO, IS_UNICODE = 0x1, 0x2, 0x80
# The strings that may follow the link information, in their order, each with its flag.
STRINGS = [("name", 0x4), ("relative-path", 0x8), ("working-directory", 0x10),
           ("arguments", 0x20), ("icon-location", 0x40)]


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, size):
        if self.at + size > len(self.data):
            raise ValueError(f"the file ends at byte {len(self.data)}, within a field at {self.at}")
        part = self.data[self.at:self.at + size]
        self.at += size
        return part

    def number(self, form):
        return struct.unpack("<" + form, self.take(struct.calcsize(form)))[0]


def read_shortcut(data):
    reader = Reader(data)
    if reader.number("I") != HEADER_SIZE or reader.take(16) != LINK_CLSID:
        raise ValueError("not a shortcut: its header is not a Shell Link header")
    flags = reader.number("I")
    reader.take(HEADER_SIZE - 24)
    fields = {}
    if flags & HAS_ID_LIST:
        reader.take(reader.number("H"))
    if flags & HAS_LINK_INFO:
        start = reader.at
        size = reader.number("I")
        info = data[start:start + size]
        if len(info) != size or size < 28:
            raise ValueError("the link information ends early")
        local_base_path_offset = struct.unpack_from("<I", info, 16)[0]
        if struct.unpack_from("<I", info, 8)[0] & 0x1 and local_base_path_offset:
            path = info[local_base_path_offset:].split(b"\0", 1)[0]
            fields["target"] = path.decode("cp1252")
        reader.at = start + size
    for name, flag in STRINGS:
        if flags & flag:
            count = reader.number("H")
            if flags & IS_UNICODE:
                text = reader.take(2 * count).decode("utf-16-le")
            else:
                text = reader.take(count).decode("cp1252")
            # Some writers count the string's terminating null in, which is no part of it.
            fields[name] = text.removesuffix("\0")
    return fields


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    with open(sys.argv[1], "rb") as file:
        data = file.read()
    try:
        fields = read_shortcut(data)
    except ValueError as error:
        sys.exit(f"{sys.argv[1]}: {error}")
    for name in ("target", "arguments", "working-directory"):
        print(f"{name}={fields.get(name, '')}")


if __name__ == "__main__":
    main()
