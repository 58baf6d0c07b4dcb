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
#              the window manager's close comes while a drawing is under way (the program
#              held still once its event log shows the drawing started): the event log must
#              show the drawing going on to its end with the renderer's picture, and the
#              program ends with exit code 0.
#   close-after-presses
#              200 quick presses of Space and then the window manager's close: the close does
#              not wait behind the presses; the drawings under way end with the renderer's
#              picture, no press starts after the close, and the program ends with exit code 0.
#   held-space Space held down, 300 quick presses, each during a drawing; and
#   fast-clicks
#              150 fast clicks on the button: the drawings nest as deep as the toolkit lets
#              them and none is lost; the program does not hang; afterwards the window shows
#              the finished picture and closing it ends the program with exit code 0.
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

# shellcheck source=SCRIPTDIR/wine-input.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-input.sh"
sessionBegin "$work" "$scenario"
fail() { windowFail "$@"; }
sessionStartLimit=30

# launchProgram [start OPTIONS... | show STATE]: the program as Wine starts it: directly, or
# through `start /wait` with options, as a shortcut or the command line would, or through the
# program that starts it in a given show state. It finds its event log on the drive Z:.
launchProgram() {
  VANTRELLE_EVENT_LOG=$(winepath -w "$VANTRELLE_EVENT_LOG")
  export VANTRELLE_EVENT_LOG
  case ${1:-} in
  start)
    shift
    exec wine start /wait "$@" "$(winepath -w "$program")"
    ;;
  show) exec wine "$starter" "$2" "$(winepath -w "$program")" ;;
  *) exec wine "$program" ;;
  esac
}
programStartsWith launchProgram

startProgram() {
  sessionStart "$@"
  window=$sessionWindow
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
case $scenario in
  keyboard)
    startProgram
    echo "Window after $sessionStartSeconds s."
    awaitActivation
    key Return
    expectPicture start --rotation 0 --style 0
    # Tab to the memo, to the rotation group, down; to the style group, down; to the button.
    key Tab
    key Tab
    key Down
    key Tab
    key Down
    key Tab
    key space
    expectPicture keyboard --rotation 1 --style 1
    closeAndExpectExit
    ;;
  click)
    startProgram
    awaitActivation
    # The third item of the rotation group, then the button.
    clickItem RotateRBox 2
    # shellcheck disable=SC2046 # the centre is two words, x and y
    clickAt $(windowLayoutCentre DrawBtn)
    expectPicture click --rotation 2 --style 0
    closeAndExpectExit
    ;;
  close-while-drawing)
    "$renderer" --rotation 1 --style 1 --output "$work/second-expected.png" ||
      fail "the renderer could not draw rotation 1, style 1."
    # A click on the button starts a drawing of the second rotation; as soon as the event log
    # shows it started, the program is held still, and if the drawing is still under way the
    # window manager's close comes in, which the drawing's next handling of messages takes.
    # (Sent with the click, the close would come first: Windows hands out posted messages
    # before the mouse's.) A run in which the drawing ended before the program was held still,
    # or before the window manager passed the close on, showed nothing either way, and the
    # program runs again.
    clicksThenClose() {
      startProgram
      awaitActivation
      # Growing seeds, so that the picture of a drawing cut short differs from a whole one's.
      key Tab Tab Tab Down
      # shellcheck disable=SC2046 # the centre is two words, x and y
      clickAt $(windowLayoutCentre DrawBtn)
      expectPicture first --rotation 0 --style 1
      key shift+Tab shift+Tab Down
      # shellcheck disable=SC2046
      xdotool mousemove --window "$window" $(windowLayoutCentre DrawBtn)
      sessionCountEvents '^drawing started$'
      started=$sessionEventTotal
      # The log is watched without a pause and without starting a process, so that on a busy
      # machine the script, which then takes its share of the processors from the program,
      # holds the program still before the drawings can run to their ends. Three quick clicks
      # nest three drawings, which take three times as long as one to end: the first to end is
      # the innermost, a whole drawing.
      xdotool click --repeat 3 --delay 1 1
      deadline=$((SECONDS + 20))
      while sessionCountEvents '^drawing started$' && ((sessionEventTotal == started)); do
        ((SECONDS < deadline)) || fail "the clicks started no drawing within 20 s."
      done
      kill -STOP "$programPid"
      sessionCountEvents '^drawing started$'
      startedNow=$sessionEventTotal
      sessionCountEvents '^drawing finished '
      if ((sessionEventTotal >= startedNow)); then
        kill -CONT "$programPid"
        closeAndExpectExit
        return 1
      fi
      wmctrl -i -c "$window" || fail "the window manager could not close the window."
      sleep "$sessionHandOver"
      kill -CONT "$programPid"
      sessionExpectExit 20
    }
    sessionCloseDuringDrawingRuns clicksThenClose "$work/second-expected.png"
    echo "The close came during a drawing (run $sessionAttempt); it went on to its end with the" \
      "renderer's picture, and the program ended with 0."
    ;;
  close-after-presses)
    "$renderer" --rotation 0 --style 0 --output "$work/finished-expected.png" ||
      fail "the renderer could not draw rotation 0, style 0."
    # 200 presses of Space, more than the drawings can keep up with, and then the window
    # manager's close: it must not wait behind the presses that are still waiting. The
    # drawings under way end, with the renderer's picture, no press starts after the close, and
    # the program ends. A run in which the drawings kept up with the presses showed nothing
    # either way, and the program runs again.
    pressesThenClose() {
      startProgram
      awaitActivation
      xdotool key --delay 5 --repeat 200 space || fail "xdotool could not type."
      wmctrl -i -c "$window" || fail "the window manager could not close the window."
      sessionExpectExit 20
    }
    sessionCloseDuringDrawingRuns pressesThenClose "$work/finished-expected.png" --presses-dropped
    echo "The close came with $sessionUnderWay drawings under way and $sessionPressesDropped" \
      "presses dropped (run $sessionAttempt); the drawings went on to their ends, and the" \
      "program ended with 0."
    ;;
  held-space | fast-clicks)
    startProgram
    awaitActivation
    "$renderer" --rotation 0 --style 0 --output "$work/finished-expected.png" ||
      fail "the renderer could not draw rotation 0, style 0."
    if [ "$scenario" = held-space ]; then
      xdotool key --delay 10 --repeat 300 space || fail "xdotool could not type."
    else
      # shellcheck disable=SC2046 # the centre is two words, x and y
      xdotool mousemove --window "$window" $(windowLayoutCentre DrawBtn) \
        click --delay 20 --repeat 150 1 || fail "xdotool could not click."
    fi
    # Finished once the picture has been the whole sunflower for two seconds on end: a
    # drawing under way, or one still to come, would show its white ground in that time.
    deadline=$((SECONDS + 90)) matchingSince=''
    while :; do
      kill -0 "$programPid" 2>/dev/null || fail "the program ended while it was drawing."
      windowClientOrigin "$window" || fail "xwininfo could not read the window."
      windowCapturePicture "$work/finished-screen.png" 2>/dev/null
      if windowSameImage "$work/finished-screen.png" "$work/finished-expected.png"; then
        matchingSince=${matchingSince:-$SECONDS}
        ((SECONDS - matchingSince >= 2)) && break
      else
        matchingSince=''
      fi
      ((SECONDS < deadline)) ||
        fail "the picture did not settle on the finished one within 90 s (see $work)."
      sleep 0.1
    done
    closeAndExpectExit
    echo "After the $scenario, the window showed the finished picture and closed with 0."
    ;;
  maximized)
    startProgram start /max
    desktopWaitFor 10 isMaximized || fail "started with start /max, the window is not maximised: $(netState)."
    closeAndExpectExit
    ;;
  minimized)
    # 7 is SW_SHOWMINNOACTIVE. A minimised window is not visible, so the start looks for any.
    sessionAnyWindow=1
    startProgram show 7
    desktopWaitFor 10 isMinimized || fail "started minimised without activation, the window is not minimised."
    closeAndExpectExit
    ;;
  *)
    fail "no such scenario."
    ;;
esac
echo "PASS ($scenario)"
