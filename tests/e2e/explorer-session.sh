#!/usr/bin/env bash
# The explorer as a person starts it from the command line, `Vantrelle --explore` with the
# renderer's options, on an X server and a window manager of its own: the picture it opens on,
# a step of the slider by the arrow key, the golden turn typed by name and the spirals turned off
# by a click are each the renderer's drawing for the same options, pixel for pixel, in the
# program's event log (which tells what it drew) and on the screen; closing the window ends the
# program with 0. Options it cannot take end it at once with the usage error and status 2.
#
# Usage: explorer-session.sh PROGRAM RENDERER
# Screenshots, the renderer's pictures and logs are kept in ./explorer/ of the working
# directory; a failure prints their paths. Every wait has its own time limit, and whatever
# happens the X server, the window manager and the program are ended.
set -uo pipefail
export LC_ALL=C

program=$(realpath "$1")
renderer=$(realpath "$2")
work=$PWD/explorer
rm -rf "$work"
mkdir -p "$work"

for tool in xdotool xwininfo import compare convert cksum; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed."; exit 1; }
done
# shellcheck source=SCRIPTDIR/../support/desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop-session.sh"

programPid=''
session=$(mktemp -d "${TMPDIR:-/tmp}/vantrelle-explorer.XXXXXX")
cleanup() {
  [ -z "$programPid" ] || desktopEndProcess "$programPid"
  desktopStop
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
fail() {
  echo "FAIL (explorer): $*"
  if [ -s "$work/program.log" ]; then
    echo "--- program output:"
    cat "$work/program.log"
  fi
  exit 1
}

# The picture's place in the window, as the toolkit's own reader reads the explorer's layout.
[ -x "${VANTRELLE_LAYOUT_PLACES:-}" ] || fail "VANTRELLE_LAYOUT_PLACES names no layout-places program."
declare -A place=()
while read -r name property value; do
  place[$name.$property]=$value
done < <("$VANTRELLE_LAYOUT_PLACES" --explorer)
[ -n "${place[Picture.Left]:-}" ] || fail "the explorer's layout has no Picture."

# Options it cannot take: the usage error in one line, then the usage, and status 2, with no
# window.
refusal=$("$program" --explore --seeds 0 2>&1)
code=$?
((code == 2)) || fail "--explore --seeds 0 ended with status $code instead of 2."
[[ $refusal == "Vantrelle: --seeds must be a whole number from 1 to 100000, not '0'"$'\n'Usage:* ]] ||
  fail "--explore --seeds 0 said: $refusal"

desktopCleanUser "$session"
desktopStart "$work" || fail "$desktopError"

events=$work/events.log
: >"$events"
VANTRELLE_EVENT_LOG=$events setsid "$program" --explore --turn-fraction 13/34 --seeds 2000 \
  --spirals >"$work/program.log" 2>&1 &
programPid=$!

findWindow() {
  window=$(xdotool search --onlyvisible --name '^Vantrelle Explorer$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && return 0
  kill -0 "$programPid" 2>/dev/null || fail "the program ended before its window appeared."
  return 1
}
window=''
desktopWaitFor 90 findWindow || fail "no window titled \"Vantrelle Explorer\" appeared within 90 s."
timeout 10 xdotool windowactivate --sync "$window" || fail "the window could not be activated."

clientOrigin() {
  local info
  info=$(xwininfo -id "$window") || fail "xwininfo could not read the window."
  clientX=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  clientY=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
}

# The last picture the explorer finished, as the event log gives its pixels' checksum.
lastPicture() {
  grep '^explorer drawing finished ' "$events" | tail -n 1 | sed 's/^explorer drawing finished //'
}

# expectPicture NAME RENDERER_OPTIONS...: the renderer's drawing for the options must become the
# last picture finished, within 30 s, and then the picture the screen shows.
expectPicture() {
  local name=$1
  shift
  local expected=$work/$name-expected.png shot=$work/$name-screen.png line
  "$renderer" "$@" --output "$expected" || fail "the renderer failed for $*."
  line="cksum $(convert "$expected" -depth 8 rgb:- | cksum)"
  sawPicture() { [ "$(lastPicture)" = "$line" ]; }
  desktopWaitFor 30 sawPicture ||
    fail "$name: the explorer's last picture is \"$(lastPicture)\", not the renderer's" \
      "\"$line\" for $* ($expected)."
  clientOrigin
  shownPicture() {
    import -window root -crop "${place[Picture.Width]}x${place[Picture.Height]}+$((clientX + \
      place[Picture.Left]))+$((clientY + place[Picture.Top]))" +repage "$shot" 2>/dev/null &&
      [ "$(compare -metric AE "$shot" "$expected" null: 2>&1)" = 0 ]
  }
  desktopWaitFor 10 shownPicture ||
    fail "$name: the screen does not show the renderer's picture: $shot against $expected."
  echo "$name: the renderer's picture for $*"
}

expectPicture start --turn-fraction 13/34 --seeds 2000 --spirals
# The slider has the focus: the right arrow turns each seed a hundredth of a degree more, from
# 137.65° (13/34 of a turn, to the nearest hundredth).
xdotool key Right
expectPicture arrow --turn 137.66 --seeds 2000 --spirals
# Tab reaches the turn's edit with its text selected; the golden turn by name.
xdotool key Tab
xdotool type --delay 20 phi
expectPicture phi --rotation 0 --seeds 2000 --spirals
# A click on "Show spirals" takes the lines off.
read -r x y <<<"$((place[SpiralsBox.Left] + 8)) $((place[SpiralsBox.Top] + place[SpiralsBox.Height] / 2))"
clientOrigin
xdotool mousemove "$((clientX + x))" "$((clientY + y))" click 1
expectPicture click --rotation 0 --seeds 2000

timeout 10 xdotool windowactivate --sync "$window" key alt+F4 || fail "the window could not be closed."
ended() { ! kill -0 "$programPid" 2>/dev/null; }
desktopWaitFor 30 ended || fail "the program was still running 30 s after its window was closed."
wait "$programPid"
code=$?
programPid=''
((code == 0)) || fail "the program ended with status $code instead of 0."
echo "PASS: the explorer from the command line"
