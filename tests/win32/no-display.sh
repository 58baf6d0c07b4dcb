#!/usr/bin/env bash
# Starts Vantrelle.exe under Wine where there is no graphical display, as from a text console:
# it cannot make its window, and must say so in one line of its own on standard error and end
# with exit code 1, as the Linux build does, instead of aborting. A Wine world keeps the
# display that its first program found, so this start gets a prefix of its own, made and
# removed here, in which nothing ever had a display.
#
# Usage: no-display.sh PROGRAM.exe WORK_DIR
set -uo pipefail
export LC_ALL=C
program=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=SCRIPTDIR/../support/check-list.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/check-list.sh"
export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
trap 'wineserver -k 2>/dev/null; rm -rf "$WINEPREFIX"' EXIT
if ! timeout 120 wineboot --init >"$work/wineboot.log" 2>&1 || ! wineserver -w; then
  echo "FAIL: wineboot could not make the prefix (log: $work/wineboot.log)."
  exit 1
fi
timeout 60 wine "$program" >"$work/out.txt" 2>"$work/err.txt" </dev/null
code=$?
errors=$(tr -d '\r' <"$work/err.txt")
((code == 1)) || checkFail "without a display the program ended with $code instead of 1: $errors"
[ "$(wc -l <"$work/err.txt")" = 1 ] ||
  checkFail "without a display the program wrote more or less than one line: $errors"
grep -q '^Vantrelle: cannot start: ' <<<"$errors" ||
  checkFail "without a display the program did not say that it cannot start: $errors"
checkFinish "no-display check(s) failed."
echo "Without a display: \"$errors\", exit code 1."
