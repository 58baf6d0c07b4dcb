#!/usr/bin/env bash
# Starts the built window program where there is no graphical display, as from a text console
# or a remote shell without X forwarding: it must say so in one line of its own and end with
# exit code 1, not abort. A display that is named but not there (no server holds it) ends the
# same way, after Qt's own warnings. A platform without a display server, chosen with
# QT_QPA_PLATFORM, is still Qt's to start: the program then runs.
#
# Usage: no-display.sh PROGRAM WORK_DIR
set -uo pipefail
export LC_ALL=C

program=$(realpath "$1")
work=$2
rm -rf "$work"
mkdir -p "$work/runtime"
chmod 700 "$work/runtime"

# shellcheck source=SCRIPTDIR/../support/check-list.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/check-list.sh"

# run NAME ENV...: runs the program with a bounded time in a clean environment plus ENV; sets
# code and leaves its standard error in WORK_DIR/NAME.err.
run() {
  local name=$1
  shift
  env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work/runtime" "$@" \
    timeout "${limit:-10}" "$program" >"$work/$name.out" 2>"$work/$name.err" </dev/null
  code=$?
}

run unset
errors=$(cat "$work/unset.err")
((code == 1)) || checkFail "without a display the program ended with $code instead of 1: $errors"
[ "$(wc -l <"$work/unset.err")" = 1 ] ||
  checkFail "without a display the program wrote more or less than one line: $errors"
grep -q '^Vantrelle: .*graphical display' "$work/unset.err" ||
  checkFail "without a display the program did not say that it needs one: $errors"

run empty DISPLAY= WAYLAND_DISPLAY=
((code == 1)) && [ "$(cat "$work/empty.err")" = "$errors" ] ||
  checkFail "with empty DISPLAY and WAYLAND_DISPLAY: exit $code, $(cat "$work/empty.err")"

# A display number that no X server holds, the first one free from 200 on.
free=200
while [ -e "/tmp/.X$free-lock" ] || [ -e "/tmp/.X11-unix/X$free" ]; do free=$((free + 1)); done
run gone DISPLAY=:$free
((code == 1)) || checkFail "with DISPLAY=:$free and no server there, exit $code instead of 1."
grep -q '^Vantrelle: .*graphical display' "$work/gone.err" ||
  checkFail "with DISPLAY=:$free the program did not say that it found no display:" \
    "$(cat "$work/gone.err")"
grep -qi 'reinstall' "$work/gone.err" &&
  checkFail "with DISPLAY=:$free the program still gives Qt's advice to reinstall."

# Qt's offscreen platform needs no display: the program must start and keep running until the
# time limit ends it (exit code 124).
limit=3 run offscreen QT_QPA_PLATFORM=offscreen
((code == 124)) ||
  checkFail "on the offscreen platform the program ended by itself with $code:" \
    "$(cat "$work/offscreen.err")"

checkFinish "check(s) failed; output in $work"
echo "PASS: without a display the program says so in one line and exits with 1."
