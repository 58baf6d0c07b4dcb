#!/usr/bin/env bash
# Runs Vantrelle.exe under Wine the way a person at a desktop does: it starts the program, types
# and clicks with an X input tool, and compares screenshots of the picture pixel for pixel with
# what the Linux build's command-line renderer draws for the same options. Needs the desktop
# and Wine prefix that wine-session.sh makes.
#
# Scenarios:
#   keyboard   Enter right after start draws the start picture; the keyboard alone picks the
#              second rotation and the increasing style and Space redraws; closing the window
#              ends the program with exit code 0. Prints the time from start to window.
#   click      a click on the third rotation and one on the button draw that sunflower.
#   close-while-drawing
#              the window manager's close comes while a drawing is seen under way (the
#              program run in slices with screenshots between them): the drawing goes on to
#              its end, and the program ends with exit code 0.
#   maximized  started with `start /max`, the window opens maximised.
#   minimized  started minimised without activation (SW_SHOWMINNOACTIVE, through
#              START_WITH_SHOW_STATE), it starts minimised.
#
# Usage: wine-user-session.sh PROGRAM.exe RENDERER SCENARIO START_WITH_SHOW_STATE.exe
# Screenshots, the renderer's pictures and logs are kept in ./SCENARIO/ of the working directory.
set -uo pipefail
export LC_ALL=C

program=$(realpath "$1")
renderer=$(realpath "$2")
scenario=$3
starter=$(realpath "$4")
work=$PWD/$scenario

for tool in wine winepath xdotool wmctrl xwininfo xprop import compare; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed."; exit 1; }
done
[ -n "${DISPLAY:-}" ] && [ -n "${WINEPREFIX:-}" ] ||
  { echo "FAIL: no desktop or Wine prefix; run under wine-session.sh."; exit 1; }
[ -x "$renderer" ] || { echo "FAIL: the Linux renderer $renderer is missing."; exit 1; }
# shellcheck source=SCRIPTDIR/../support/desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop-session.sh"
# shellcheck source=SCRIPTDIR/../support/program-window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/program-window.sh"
rm -rf "$work"
mkdir -p "$work"

programPid=''
cleanup() {
  [ -n "$programPid" ] && kill -CONT "$programPid" 2>/dev/null
  if [ -n "$programPid" ] && kill -0 "$programPid" 2>/dev/null; then
    kill "$programPid" 2>/dev/null
    wait "$programPid" 2>/dev/null
  fi
}
trap cleanup EXIT

windowFailContext=$scenario windowProgramLog=$work/program.log
fail() { windowFail "$@"; }

findWindow() {
  window=$(xdotool search --onlyvisible --name '^Vantrelle$' 2>/dev/null | head -n 1)
  [ -n "$window" ] && return 0
  kill -0 "$programPid" 2>/dev/null || fail "the program ended before its window appeared."
  return 1
}

# startProgram [start options...]: starts the program (through `start /wait` when given options,
# as a shortcut or the command line would) and waits for its window.
startProgram() {
  local began=$EPOCHREALTIME
  if (($# > 0)); then
    wine start /wait "$@" "$(winepath -w "$program")" >"$work/program.log" 2>&1 &
  else
    wine "$program" >"$work/program.log" 2>&1 &
  fi
  programPid=$!
  desktopWaitFor 30 findWindow || fail "no window named Vantrelle appeared."
  startSeconds=$(awk -v a="$began" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.2f", b - a }')
}

waitActive() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]
}

# The window manager makes the window active on the X server first, and Wine hands that on to
# the program a moment later; input that comes in between reaches no window. (On Windows the
# activation is part of showing the window.)
awaitActivation() {
  desktopWaitFor 10 waitActive || fail "the window never became active."
  sleep 0.5
}

# The picture as the screen shows it: the window's client area is the X window.
samePicture() {
  windowClientOrigin "$window" || fail "xwininfo could not read the window."
  windowCapturePicture "$2" 2>/dev/null
  windowSameImage "$1" "$2"
}

# expectPicture NAME ROTATION STYLE: the screen shows the renderer's picture within 20 seconds.
expectPicture() {
  local expected=$work/$1-expected.png shot=$work/$1-screen.png
  "$renderer" --rotation "$2" --style "$3" --output "$expected" ||
    fail "the renderer could not draw rotation $2, style $3."
  if ! desktopWaitFor 20 samePicture "$expected" "$shot"; then
    compare "$expected" "$shot" "$work/$1-diff.png" 2>/dev/null
    fail "$1: the picture is not the renderer's for rotation $2, style $3:" \
      "$(compare -metric AE "$expected" "$shot" null: 2>&1) pixels differ (see $work)."
  fi
}

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.2
}

# clickAt X Y: a click at a point of the client area.
clickAt() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.2
}

# clickItem GROUP INDEX COUNT: a click on an item of an option group, whose items share the
# room below the caption's line (13 pixels and 2 more) and above a margin of 4 in rows of equal
# height.
clickItem() {
  local bounds left top width height
  bounds=$(windowLayoutBounds "$1") || fail "the layout has no $1."
  read -r left top width height <<<"$bounds"
  local room=$((height - 15 - 4))
  clickAt $((left + 30)) $((top + 15 + room * $2 / $3 + room / $3 / 2))
}

# closeAndExpectExit: the window manager closes the window; the program must end with 0.
closeAndExpectExit() {
  wmctrl -i -c "$window" || fail "the window manager could not close the window."
  local deadline=$((SECONDS + 20))
  while kill -0 "$programPid" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "the program did not end within 20 s of the close."
    sleep 0.05
  done
  wait "$programPid"
  local code=$?
  programPid=''
  ((code == 0)) || fail "the program ended with exit code $code, not 0."
}

netState() {
  xprop -id "$window" _NET_WM_STATE 2>/dev/null
}
isMaximized() {
  netState | grep -q _NET_WM_STATE_MAXIMIZED_VERT && netState | grep -q _NET_WM_STATE_MAXIMIZED_HORZ
}
isMinimized() {
  xprop -id "$window" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'
}
findAnyWindow() {
  window=$(xdotool search --name '^Vantrelle$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}

case $scenario in
  keyboard)
    startProgram
    echo "Window after $startSeconds s."
    awaitActivation
    key Return
    expectPicture start 0 0
    # Tab to the memo, to the rotation group, down; to the style group, down; to the button.
    key Tab
    key Tab
    key Down
    key Tab
    key Down
    key Tab
    key space
    expectPicture keyboard 1 1
    closeAndExpectExit
    ;;
  click)
    startProgram
    awaitActivation
    # The third item of the rotation group, then the button.
    clickItem RotateRBox 2 3
    # shellcheck disable=SC2046 # the centre is two words, x and y
    clickAt $(windowLayoutCentre DrawBtn)
    expectPicture click 2 0
    closeAndExpectExit
    ;;
  close-while-drawing)
    startProgram
    awaitActivation
    # Growing seeds, so that a drawing that has not reached its last seeds is plain to see.
    key Tab Tab Tab Down
    # shellcheck disable=SC2046 # the centre is two words, x and y
    clickAt $(windowLayoutCentre DrawBtn)
    expectPicture first 0 1
    "$renderer" --rotation 1 --style 1 --output "$work/second-expected.png" ||
      fail "the renderer could not draw rotation 1, style 1."
    # The program runs in slices of a few milliseconds, held still between them while a
    # screenshot shows how far the drawing has come. A click on the button starts a drawing
    # of the second rotation; once it is seen under way, the window manager's close comes in,
    # which that drawing's next handling of messages takes. (Sent together, the close would
    # come first: Windows hands out posted messages before the mouse's.) A busy machine may
    # let a whole drawing through one slice, so up to three tries.
    key shift+Tab shift+Tab Down
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(windowLayoutCentre DrawBtn)
    closed=0
    for ((try = 1; try <= 3 && !closed; ++try)); do
      kill -STOP "$programPid"
      xdotool click 1
      partial=0 complete=0 progressed=0 atClose=0
      for ((slice = 0; slice < 400; ++slice)); do
        kill -CONT "$programPid" 2>/dev/null || break
        sleep 0.002
        kill -STOP "$programPid" 2>/dev/null || break
        frame=$work/slice-$try-$slice.png
        findAnyWindow && windowCapturePicture "$frame" 2>/dev/null || break
        # Seeds 897 to 900 (radius 8, boxes of 17 x 17) come after the drawing's last handling
        # of messages: the screen shows them only when messages are handled again, which a
        # program that ends then never does. Short of those, the drawing has reached its end.
        differing=$(compare -metric AE "$frame" "$work/second-expected.png" null: 2>&1)
        if ((differing <= 4 * 17 * 17)); then
          complete=$((complete + 1))
          ((closed)) || break
        elif ! windowSameImage "$frame" "$work/first-screen.png" &&
          [ "$(convert "$frame" -format '%[hex:p{1,1}]' info:)" = FFFFFF ]; then
          ((complete == 0)) || fail "the picture went back from finished to $frame."
          if ((!closed)); then
            wmctrl -i -c "$window" || fail "the window manager could not close the window."
            sleep 0.5
            closed=1 atClose=$differing
          elif ((differing < atClose)); then
            progressed=1
          fi
          partial=$((partial + 1))
        fi
        ((closed && complete > 0)) && break
      done
      kill -CONT "$programPid" 2>/dev/null
    done
    ((closed)) || fail "in three tries no screenshot showed the drawing under way."
    # On a busy machine the last slice may take the drawing from a screenshot short of its end
    # through to the program's end; a drawing seen going on after the close shows the same.
    ((complete > 0 || progressed)) ||
      fail "no screenshot after the close showed the drawing going on: the close ended it."
    desktopWaitFor 20 bash -c "! kill -0 $programPid 2>/dev/null" ||
      fail "the program did not end after the drawing."
    wait "$programPid"
    code=$?
    programPid=''
    ((code == 0)) || fail "the program ended with exit code $code, not 0."
    echo "The close came during a drawing (try $((try - 1))), seen under way in $partial" \
      "screenshots and then at its end; exit code 0."
    ;;
  maximized)
    startProgram /max
    desktopWaitFor 10 isMaximized || fail "started with start /max, the window is not maximised: $(netState)."
    closeAndExpectExit
    ;;
  minimized)
    # 7 is SW_SHOWMINNOACTIVE.
    wine "$starter" 7 "$(winepath -w "$program")" >"$work/program.log" 2>&1 &
    programPid=$!
    desktopWaitFor 30 findAnyWindow || fail "no window named Vantrelle was made."
    desktopWaitFor 10 isMinimized || fail "started minimised without activation, the window is not minimised."
    closeAndExpectExit
    ;;
  *)
    fail "no such scenario."
    ;;
esac
echo "PASS ($scenario)"
