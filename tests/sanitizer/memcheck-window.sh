#!/usr/bin/env bash
# Runs the window program under valgrind's memcheck on a desktop of its own, the way a user
# uses it once: it starts, Enter draws the sunflower, Alt+F4 closes the window through the
# window manager. It fails on any memory error that memcheck sees (an invalid read or write, a
# jump on an uninitialised value, a bad free) and on any block definitely lost at exit; leaks of
# the system's libraries are suppressed by SUPPRESSIONS, each for its own reason, so that a leak
# whose allocation passes through the program's own code still counts.
#
# Valgrind computes the 80-bit real arithmetic with a 64-bit double, so the seeds need not land
# where the renderer puts them: the picture is only watched to tell when the drawing is over,
# never compared.
#
# Usage: memcheck-window.sh PROGRAM SUPPRESSIONS WORK_DIR (WORK_DIR is emptied first; the logs of
# valgrind, the program and the desktop and the screenshots are kept there)
set -uo pipefail
export LC_ALL=C

program=$(realpath "$1")
suppressions=$(realpath "$2")
work=$3

for tool in valgrind xdotool xwininfo import convert compare dbus-send; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed."; exit 1; }
done
# shellcheck source=SCRIPTDIR/../support/desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop-session.sh"
# shellcheck source=SCRIPTDIR/../support/program-window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/program-window.sh"

rm -rf "$work"
work=$(realpath "$work")

programPid=''
cleanup() {
  if [ -n "$programPid" ]; then
    kill -KILL "$programPid" 2>/dev/null
    wait "$programPid" 2>/dev/null
  fi
  desktopStop
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

windowProgramLog=$work/program.log
fail() { windowFail "$@"; }

# A clean desktop session as the end-to-end tests have it: an empty home, a session bus of its
# own, no scaling.
desktopCleanUser "$work"
desktopStart "$work" || fail "$desktopError"

# Only definite leaks count: Qt and the libraries below it keep much memory reachable until the
# end and some only through pointers into a block's middle, which memcheck calls possibly lost.
# A child forked by a library writes nothing into the log before it starts another program.
valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite \
  --errors-for-leak-kinds=definite --error-exitcode=99 --num-callers=40 \
  --child-silent-after-fork=yes \
  --suppressions="$suppressions" --log-file="$work/valgrind.log" \
  "$program" >"$work/program.log" 2>&1 &
programPid=$!

programEnded() {
  ! kill -0 "$programPid" 2>/dev/null
}

findWindow() {
  window=$(xdotool search --onlyvisible --name '^Vantrelle$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && return 0
  programEnded && fail "the program ended before its window appeared (log: $work/valgrind.log)."
  return 1
}
# Under memcheck Qt starts many times slower, and on a machine of two processors busy with
# other tests slower still; the limits here leave room for that.
desktopWaitFor 120 findWindow || fail "no window titled \"Vantrelle\" appeared within 120 s."
timeout 30 xdotool windowactivate --sync "$window" key Return ||
  fail "Enter could not be sent to the window."

capturePicture() {
  windowClientOrigin "$window" && windowCapturePicture "$1"
}
# hasSeeds IMAGE: true when the image holds a yellow pixel, the colour of the seeds.
hasSeeds() {
  [ "$(convert "$1" -fill black +opaque '#FFFF00' -format '%[fx:maxima.r>0]' info:)" = 1 ]
}

# The drawing is over once the picture shows seeds and has not changed for five seconds, which
# is far longer than memcheck takes for the sixteen seeds between two repaints.
shot=$work/picture.png previous=$work/picture-previous.png
deadline=$((SECONDS + 120)) stableSince=$SECONDS
capturePicture "$previous" || fail "the first screenshot could not be taken."
while :; do
  programEnded && fail "the program ended during the drawing (log: $work/valgrind.log)."
  capturePicture "$shot" || fail "a screenshot could not be taken."
  if ! windowSameImage "$shot" "$previous"; then
    cp "$shot" "$previous"
    stableSince=$SECONDS
  elif ((SECONDS - stableSince >= 5)) && hasSeeds "$shot"; then
    break
  fi
  ((SECONDS < deadline)) || fail "no finished drawing within 120 s; the last picture: $shot."
  sleep 0.5
done
rm -f "$previous"

# Qt's accessibility bridge connects to the session bus in a thread of its own. Closing the
# window while that connection is still being made ends the program in the middle of the
# handshake, with the thread's buffers in whatever state it had reached, which memcheck then
# reports or not by chance; so the window is closed once the bus knows the program, or after
# 30 s in which it never connected.
programOnBus() {
  local name owner
  for name in $(dbus-send --session --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.ListNames 2>/dev/null |
    sed -n 's/^ *string "\(:[^"]*\)"$/\1/p'); do
    owner=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.GetConnectionUnixProcessID "string:$name" 2>/dev/null |
      sed -n 's/^ *uint32 //p')
    [ "$owner" = "$programPid" ] && return 0
  done
  return 1
}
desktopWaitFor 30 programOnBus || echo "The program did not connect to the session bus."

timeout 30 xdotool windowactivate --sync "$window" key alt+F4 ||
  fail "Alt+F4 could not be sent to the window."
# Memcheck looks for leaks after the program's end, which takes a while for all of Qt.
desktopWaitFor 120 programEnded || fail "the program was still running 120 s after Alt+F4."
wait "$programPid"
status=$?
programPid=''

# The summary line shows that memcheck really watched the whole run.
summary=$(grep -E '^==[0-9]+== ERROR SUMMARY: ' "$work/valgrind.log")
[ -n "$summary" ] || fail "valgrind left no error summary in $work/valgrind.log."
if ((status != 0)); then
  grep -v -E '^==[0-9]+== *(Command|Copyright|Using Valgrind|Memcheck,)' "$work/valgrind.log"
  ((status == 99)) && fail "memcheck found errors: ${summary#*== }"
  fail "the program ended with exit code $status instead of 0."
fi
echo "PASS: ${summary#*== }; the log is $work/valgrind.log"
