#!/usr/bin/env bash
# Runs the built window program natively on a Wayland desktop: the Weston compositor, on its X11
# backend inside a private X server, with its desktop shell and no panel. The program is started
# as a Wayland session starts it (WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland, no DISPLAY, so
# that it cannot fall back to X); the X input tool types into Weston's window, which hands the
# keys to the focused Wayland window, and Weston's own screenshooter takes the screenshots.
# Enter must draw the start picture, pixel for pixel the renderer's, with nothing said on the
# program's output (Qt warns there about what a platform cannot do).
#
# Usage: wayland-session.sh PROGRAM RENDERER
# Screenshots and logs are kept in ./wayland/ of the working directory.
set -uo pipefail
export LC_ALL=C

program=$(realpath "$1")
renderer=$(realpath "$2")
work=$PWD/wayland

for tool in weston weston-screenshooter xdotool convert compare identify; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed."; exit 1; }
done
# shellcheck source=SCRIPTDIR/../support/desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop-session.sh"
# shellcheck source=SCRIPTDIR/../support/program-window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/program-window.sh"
read -r _ _ pictureSize _ < <(windowLayoutBounds Image1) || { echo "FAIL: no Image1."; exit 1; }
readonly pictureSize

rm -rf "$work"
mkdir -p "$work/shots"
session=$(mktemp -d "${TMPDIR:-/tmp}/vantrelle-wayland.XXXXXX")
programPid='' westonPid=''
cleanup() {
  desktopEndProcess "$programPid"
  desktopEndProcess "$westonPid"
  desktopStop
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

fail() {
  echo "FAIL (wayland): $*"
  [ -s "$work/program.log" ] && { echo "--- program output:"; cat "$work/program.log"; }
  [ -s "$work/weston.log" ] && { echo "--- end of weston's log:"; tail -n 5 "$work/weston.log"; }
  exit 1
}

desktopCleanUser "$session"
desktopStart "$work" || fail "$desktopError"

# A grey desktop without a panel, animations or a lock screen, so that nothing but the window
# changes on the screen. The screenshooter is allowed only to clients of a compositor that
# runs with --debug.
cat >"$session/weston.ini" <<'INI'
[core]
idle-time=0
[shell]
background-color=0xff808080
panel-position=none
locking=false
animation=none
startup-animation=none
INI
socket=vantrelle-$$
weston --backend=x11-backend.so --use-pixman --width=1100 --height=700 --socket="$socket" \
  --config="$session/weston.ini" --debug >"$work/weston.log" 2>&1 &
westonPid=$!
westonIsUp() { [ -S "$XDG_RUNTIME_DIR/$socket" ] || ! kill -0 "$westonPid" 2>/dev/null; }
desktopWaitFor 20 westonIsUp && kill -0 "$westonPid" 2>/dev/null || fail "weston did not start."

[ -n "${ASAN_OPTIONS+set}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
renderDisplay=$DISPLAY
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY="$socket" XDG_SESSION_TYPE=wayland \
  "$program" >"$work/program.log" 2>&1 &
programPid=$!

shot=0
# screenshot: sets screen to a new screenshot of Weston's whole output.
screenshot() {
  rm -f "$work/shots"/wayland-screenshot-*.png
  (cd "$work/shots" && WAYLAND_DISPLAY=$socket weston-screenshooter >/dev/null 2>&1) || return 1
  shot=$((shot + 1))
  screen=$work/screen-$shot.png
  mv "$work/shots"/wayland-screenshot-*.png "$screen" 2>/dev/null
}

windowShown() {
  kill -0 "$programPid" 2>/dev/null || {
    wait "$programPid"
    fail "the program ended with exit code $? before its window appeared."
  }
  screenshot || return 1
  # The bare desktop is one grey and the pointer; the window brings many more colours.
  (($(identify -format %k "$screen") > 16))
}
desktopWaitFor 90 windowShown || fail "no window appeared on Weston within 90 s."
"$renderer" --output "$work/expected.png" || fail "the renderer failed."

# The picture's place: its frame is the only horizontal black line 425 pixels long; eroding
# the black pixels with such a line leaves the top and bottom edges' middle column.
findPicture() {
  local box
  box=$(convert "$screen" -alpha off -fill white +opaque black -negate \
    -morphology Erode "Rectangle:${pictureSize}x1" -format '%@' info:) || return 1
  [[ $box =~ ^1x${pictureSize}\+([0-9]+)\+([0-9]+)$ ]] || return 1
  pictureLeft=$((BASH_REMATCH[1] - pictureSize / 2)) pictureTop=${BASH_REMATCH[2]}
}

# Weston gives the keyboard to the new window; its own X window has the X server's focus.
# A window that has shown itself may not yet have been handed the keyboard, and a key pressed
# before that is lost; the drawing starts with the picture's frame, so Enter is pressed again
# while no frame has appeared, three times at most, which on a window that draws on Enter
# makes no difference to the picture it ends with.
# The window is first let settle: the screen the same in two screenshots half a second apart.
lastScreen=''
windowSettled() {
  local before=$lastScreen
  sleep 0.5
  screenshot || return 1
  lastScreen=$screen
  [ -n "$before" ] && [ "$(compare -metric AE "$before" "$screen" null: 2>&1)" = 0 ]
}
desktopWaitFor 20 windowSettled || fail "the window was still changing after 20 s: $screen."
pictureStarted() {
  screenshot && findPicture
}
for ((press = 1; ; ++press)); do
  DISPLAY=$renderDisplay xdotool key Return
  desktopWaitFor 10 pictureStarted && break
  ((press < 3)) || fail "after Enter pressed $press times no picture appeared; the last" \
    "screenshot is $screen."
  echo "No picture came after Enter within 10 s; Enter once more."
done
pictureDrawn() {
  screenshot || return 1
  findPicture || return 1
  convert "$screen" -crop "${pictureSize}x${pictureSize}+$pictureLeft+$pictureTop" +repage \
    "$work/picture.png"
  [ "$(compare -metric AE "$work/picture.png" "$work/expected.png" null: 2>&1)" = 0 ]
}
if ! desktopWaitFor 30 pictureDrawn; then
  [ -f "$work/picture.png" ] && compare "$work/expected.png" "$work/picture.png" "$work/diff.png"
  fail "after Enter the screen shows no picture that is the renderer's; the last screenshot" \
    "is $screen${pictureLeft:+, the picture found at $pictureLeft,$pictureTop: $work/picture.png}."
fi
cp "$screen" "$work/window-drawn.png"
kill -0 "$programPid" 2>/dev/null || fail "the program ended after drawing."
[ -s "$work/program.log" ] && fail "the program said something on its output."
echo "PASS (wayland): Enter drew the start picture natively on Weston; screenshots in $work"
