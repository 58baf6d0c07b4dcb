#!/usr/bin/env bash
# Runs the arithmetic dump of the Linux build and of the Windows build (under Wine) and fails
# unless the two print the same values, bit for bit; the first lines that differ are shown.
#
# Usage: same-bits.sh LINUX_DUMP WINDOWS_DUMP.exe WORK_DIR
set -uo pipefail
linuxDump=$1 windowsDump=$2 work=$3
mkdir -p "$work"
[ -x "$linuxDump" ] || { echo "FAIL: the Linux build's $linuxDump is missing."; exit 1; }
"$linuxDump" >"$work/linux.txt" || { echo "FAIL: the Linux dump failed."; exit 1; }
wine "$windowsDump" >"$work/windows-crlf.txt" 2>"$work/wine.log" ||
  { echo "FAIL: the Windows dump failed under Wine:"; cat "$work/wine.log"; exit 1; }
tr -d '\r' <"$work/windows-crlf.txt" >"$work/windows.txt"
lines=$(wc -l <"$work/linux.txt")
((lines > 50000)) || { echo "FAIL: the Linux dump printed only $lines lines."; exit 1; }
if ! cmp -s "$work/linux.txt" "$work/windows.txt"; then
  echo "FAIL: the Windows build computes other bits than the Linux build:"
  diff "$work/linux.txt" "$work/windows.txt" | head -n 20
  exit 1
fi
echo "The Linux and Windows builds agree on all $lines values."
