#!/usr/bin/env bash
# Runs the built window program the way a person at a desktop does: on an X server and a window
# manager of its own, it starts the program without arguments, types and clicks with an X input
# tool, and compares screenshots of the picture pixel for pixel with what the command-line
# renderer draws for the same options. Closing goes through the window manager, which asks the
# window to close, as Alt+F4 or a click on the title bar's close button does.
#
# Scenarios:
#   options              Enter right after start draws the default sunflower; the keyboard alone
#                        picks the second rotation and the increasing style, Space redraws; the
#                        window sits where its layout puts it; closing it ends the program with 0.
#   close-while-drawing  a mouse click draws; two more clicks and the window manager's close,
#                        queued while the program is held still, close the window during a
#                        drawing; the program's event log must show the close received while
#                        the drawing was under way and the drawing going on to its end with the
#                        renderer's picture, and the program ends with 0.
#   close-after-presses  2,000 presses of Space and then the window manager's close, queued while
#                        the program is held still: the close does not wait behind the presses;
#                        the drawings under way end with the renderer's picture, no press starts
#                        after the close, and the program ends with 0.
#   held-space           Space held down, 2,000 presses at least as fast as the keyboard repeats
#                        a key, each one during a drawing: the drawings nest as deep as
#                        the toolkit lets them, none is lost and the program neither crashes
#                        nor hangs; afterwards the window shows the finished picture, and
#                        closing it ends the program with 0.
#   dark-desktop         with qt6ct's darker colour scheme the window takes the desktop's
#                        colours, and the memo's text stays dark on its fixed yellow.
#   high-dpi             at 144 dots per inch, the window made larger shows the controls and
#                        the picture grown with the font's line.
#   stand-in-face        with a font configuration (VANTRELLE_TEST_FONTCONFIG) that hides
#                        Liberation Sans, the window still comes up as laid out and Enter
#                        draws the start picture at its place, pixel for pixel.
#
# Usage: user-session.sh PROGRAM RENDERER SCENARIO
# Screenshots, the renderer's pictures, difference images and logs are kept in ./SCENARIO/ of the
# working directory; a failure prints their paths. Every wait has its own time limit, so a run
# never hangs, and whatever happens the X server, the window manager and the program are ended.
set -uo pipefail
export LC_ALL=C

program=$(realpath "$1")
renderer=$(realpath "$2")
scenario=$3
work=$PWD/$scenario

for tool in xdotool wmctrl xwininfo xprop import compare identify; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed."; exit 1; }
done
# shellcheck source=SCRIPTDIR/../support/desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop-session.sh"
# shellcheck source=SCRIPTDIR/../support/program-window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/program-window.sh"
# shellcheck source=SCRIPTDIR/../support/program-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/program-session.sh"

session=$(mktemp -d "${TMPDIR:-/tmp}/vantrelle-e2e.XXXXXX")
endSession() {
  desktopStop
  rm -rf "$session"
}
sessionAtEnd=endSession
sessionBegin "$work" "$scenario"
fail() { windowFail "$@"; }

# A clean desktop session: an empty home and runtime directory, a session bus of its own as a
# desktop has one, no scaling.
desktopCleanUser "$session"
desktopStart "$work" || fail "$desktopError"

# A sanitized build checks string functions strictly, and the X keyboard library that Qt loads
# at start hands strndup a counted buffer without a terminating zero, which is correct use but
# fails that check. It is the system's library, not the program, so the check is off here.
[ -n "${ASAN_OPTIONS+set}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"

# programLauncher: what the program is started through, e.g. nice; nothing unless a scenario
# sets it. A program built for another processor runs behind its emulator,
# VANTRELLE_PROGRAM_EMULATOR.
programLauncher=()
read -ra programEmulator <<<"${VANTRELLE_PROGRAM_EMULATOR:-}"

# The program runs in a session of its own. The close scenario holds it still, and a stopped
# process in a group that the end of some other process leaves without a parent in the session
# gets a hang-up from the kernel; in a session of its own, nothing else can end its group's
# ties.
launchProgram() {
  exec setsid "${programLauncher[@]}" "${programEmulator[@]}" "$program"
}
programStartsWith launchProgram

# On a busy machine of two processors a first start of Qt can take many seconds.
startProgram() {
  sessionStart
  window=$sessionWindow
  timeout 10 xdotool windowactivate --sync "$window" || fail "the window could not be activated."
}

# clientOrigin: sets clientX and clientY to the screen position of the window's client area.
clientOrigin() {
  windowClientOrigin "$window" || fail "xwininfo could not read the window."
  clientX=$windowClientX clientY=$windowClientY
}

# captureArea LEFT TOP WIDTH HEIGHT FILE: a part of the client area, in its own coordinates.
captureArea() {
  import -window root -crop "${3}x${4}+$((clientX + $1))+$((clientY + $2))" +repage "$5"
}

captureWindow() {
  import -window "$window" "$1" 2>/dev/null
}

renderExpected() {
  "$renderer" --rotation "$1" --style "$2" --output "$work/expected-r$1-s$2.png" ||
    fail "the renderer failed for rotation $1, style $2."
}

# awaitPicture NAME ROTATION STYLE: waits until the picture shows the renderer's drawing for the
# options. A picture that has stopped changing for five seconds without matching, or no match
# within 30 s, fails with the screenshot, the expected picture and their difference kept.
awaitPicture() {
  local name=$1 expected=$work/expected-r$2-s$3.png shot=$work/$1.png
  local previous=$work/$1-previous.png
  local deadline=$((SECONDS + 30)) stableSince=$SECONDS
  clientOrigin
  windowCapturePicture "$previous"
  while :; do
    windowCapturePicture "$shot" || fail "the screenshot $shot could not be taken."
    if windowSameImage "$shot" "$expected"; then
      rm -f "$previous"
      return 0
    fi
    if ! windowSameImage "$shot" "$previous"; then
      cp "$shot" "$previous"
      stableSince=$SECONDS
    fi
    if ((SECONDS >= deadline || SECONDS - stableSince >= 5)); then
      compare "$expected" "$shot" "$work/$name-diff.png" 2>/dev/null
      captureWindow "$work/$name-window.png"
      fail "the picture after \"$name\" is not the renderer's for rotation $2, style $3:" \
        "$(compare -metric AE "$expected" "$shot" null: 2>&1) pixels differ." \
        "Screenshot $shot, expected $expected, difference $work/$name-diff.png," \
        "whole window $work/$name-window.png."
    fi
    sleep 0.05
  done
}

# awaitFinishedPicture LIMIT: waits until the picture has shown the renderer's start picture
# for two seconds on end, which a drawing still under way or one to come would break with its
# white ground; fails after LIMIT seconds.
awaitFinishedPicture() {
  local deadline=$((SECONDS + $1)) matchingSince=''
  while :; do
    kill -0 "$programPid" 2>/dev/null || fail "the program ended while it was drawing."
    windowCapturePicture "$work/finished.png" || fail "the screenshot could not be taken."
    if windowSameImage "$work/finished.png" "$work/expected-r0-s0.png"; then
      matchingSince=${matchingSince:-$SECONDS}
      ((SECONDS - matchingSince >= 2)) && return 0
    else
      matchingSince=''
    fi
    ((SECONDS < deadline)) ||
      fail "the picture did not settle on the finished one within $1 s: $work/finished.png."
    sleep 0.1
  done
}

# closeWindow: asks the window to close the way a user does, through the window manager.
closeWindow() {
  timeout 10 xdotool windowactivate --sync "$window" key alt+F4 ||
    fail "Alt+F4 could not be sent to the window."
}

expectExit() {
  sessionExpectExit "$1"
}

# outerGeometryIsLaidOut: sets outer to the frame's outer rectangle, the client area grown by
# the frame extents of the window manager, and is true when it is the layout's. It reads the
# client area's place afresh, for the screenshots after it too.
outerGeometryIsLaidOut() {
  local extents left right top bottom width height
  clientOrigin
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"$extents"
  [ -n "$bottom" ] || { outer='no frame extents'; return 1; }
  width=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
  height=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
  outer="$((clientX - left)),$((clientY - top))"
  outer+=" $((width + left + right))x$((height + top + bottom))"
  [ "$outer" = "$laidOut" ]
}

# The window manager frames and places the window after it has appeared, and on a busy machine
# that can take a moment; the window must reach the layout's rectangle within ten seconds.
expectOuterGeometry() {
  local left top width height
  read -r left top width height < <(windowLayoutBounds Form1) || fail "the layout has no Form1."
  laidOut="$left,$top ${width}x$height"
  desktopWaitFor 10 outerGeometryIsLaidOut ||
    fail "the window's outer rectangle is $outer instead of $laidOut, as the layout gives it."
}

# awaitSettled NAME FILE: waits until the control NAME has looked the same for a second, so that
# a repaint still to come (the focus after the window's activation, say) is not missed; then
# FILE holds that look. Fails if it is still changing after 15 s.
awaitSettled() {
  local name=$1 file=$2 current=$work/$1-current.png
  local deadline=$((SECONDS + 15)) stableSince=$SECONDS
  windowCaptureControl "$name" "$file" || fail "the screenshot $file could not be taken."
  while ((SECONDS - stableSince < 2)); do
    ((SECONDS < deadline)) || fail "the control $name was still changing after 15 s: $file."
    sleep 0.1
    windowCaptureControl "$name" "$current" || fail "the screenshot $current could not be taken."
    if ! windowSameImage "$current" "$file"; then
      mv "$current" "$file"
      stableSince=$SECONDS
    fi
  done
  rm -f "$current"
}

# awaitChange NAME BEFORE FILE: waits up to ten seconds until the control NAME no longer looks as
# in BEFORE; FILE then holds its new look. False if it never changed.
awaitChange() {
  local deadline=$((SECONDS + 10))
  while :; do
    windowCaptureControl "$1" "$3" || fail "the screenshot $3 could not be taken."
    windowSameImage "$2" "$3" || return 0
    ((SECONDS < deadline)) || return 1
    sleep 0.1
  done
}

case $scenario in
options)
  renderExpected 0 0
  renderExpected 1 1
  startProgram
  clientOrigin
  expectOuterGeometry
  windowCapturePicture "$work/at-start.png"
  [ "$(identify -format %k "$work/at-start.png")" = 1 ] ||
    fail "the picture is not empty at start: $work/at-start.png."

  # The button has the focus from the start, so Enter draws, and it shows it: it looks
  # otherwise once the focus has moved on.
  # The window shows its focus once it has handled its activation, a repaint that a busy
  # machine can make late, so the button is taken once it has stopped changing.
  awaitSettled DrawBtn "$work/button-at-start.png"
  xdotool key Tab
  awaitChange DrawBtn "$work/button-at-start.png" "$work/button-unfocused.png" ||
    fail "the button that has the focus at start looks like an unfocused one:" \
      "$work/button-at-start.png."
  xdotool key shift+Tab Return
  awaitPicture after-enter 0 0

  # Tab order DrawBtn, Memo1, RotateRBox, StyleBox; arrows move the selection inside a group.
  xdotool key Tab Tab Down Tab Down
  captureWindow "$work/options-selected-window.png"
  # Selecting options must not draw: the old picture stays for a while after the keys.
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    windowCapturePicture "$work/options-selected.png"
    windowSameImage "$work/options-selected.png" "$work/expected-r0-s0.png" ||
      fail "selecting options changed the picture: $work/options-selected.png," \
        "whole window $work/options-selected-window.png."
    sleep 0.05
  done

  # Tab from the last group wraps round to the button, where Space clicks it.
  xdotool key Tab space
  awaitPicture after-space 1 1
  captureWindow "$work/window-after-drawing.png"

  closeWindow
  expectExit 15
  ;;
close-while-drawing)
  renderExpected 0 1
  # Two more clicks and then the window manager's close reach the program while it is held
  # still, so all of them wait in its queue. The first click starts a drawing; at that
  # drawing's first handling of messages the second click starts a drawing inside it, and at
  # that one's first handling of messages the close comes in. Both drawings under way must go
  # on to their ends before the program ends. The close goes to the window manager as a
  # message, not as Alt+F4: while the window manager holds the pointer after a press on a
  # window, keys sent at once can overtake the release and reach the program instead of the
  # window manager.
  clicksThenClose() {
    startProgram
    clientOrigin
    # Growing seeds, so that the picture of a drawing cut short differs from a whole one's.
    xdotool key Tab Tab Tab Down
    read -r buttonX buttonY < <(windowLayoutCentre DrawBtn) || fail "the layout has no DrawBtn."
    xdotool mousemove --sync $((clientX + buttonX)) $((clientY + buttonY)) click 1
    awaitPicture after-click 0 1
    kill -STOP "$programPid"
    xdotool mousedown 1 mouseup 1 mousedown 1 mouseup 1
    wmctrl -i -c "$window" || fail "wmctrl could not ask the window to close."
    sleep "$sessionHandOver"
    kill -CONT "$programPid"
    expectExit 20
  }
  sessionCloseDuringDrawingRuns clicksThenClose "$work/expected-r0-s1.png"
  echo "The close came with $sessionUnderWay drawings under way; they went on to their ends," \
    "the first with the renderer's picture, and the program ended with 0."
  ;;
close-after-presses)
  renderExpected 0 0
  # Space pressed 2,000 times while the program is held still, and then the window manager's
  # close: the presses nest drawings up to the toolkit's limit and the rest wait, so the close
  # comes while drawings are under way and presses wait. It must not wait behind them: the
  # drawings under way end, with the renderer's picture, the waiting presses never start, and
  # the program ends.
  pressesThenClose() {
    startProgram
    clientOrigin
    kill -STOP "$programPid"
    xdotool key --delay 1 --repeat 2000 space || fail "xdotool could not type."
    wmctrl -i -c "$window" || fail "wmctrl could not ask the window to close."
    sleep "$sessionHandOver"
    kill -CONT "$programPid"
    expectExit 20
  }
  sessionCloseDuringDrawingRuns pressesThenClose "$work/expected-r0-s0.png" --presses-dropped
  echo "The close came with $sessionUnderWay drawings under way and $sessionPressesDropped" \
    "presses waiting; the drawings went on to their ends, no press started after the close," \
    "and the program ended with 0."
  ;;
held-space)
  renderExpected 0 0
  startProgram
  clientOrigin
  # The button has the focus. A key held down repeats some 30 times a second; the presses come
  # faster here, so that each comes during a drawing also where a drawing takes less time
  # than the key's repeat.
  xdotool key --delay 5 --repeat 2000 space || fail "xdotool could not type."
  sessionProgramEnded && fail "the program ended while Space was held down."
  awaitFinishedPicture 240
  closeWindow
  expectExit 30
  ;;
stand-in-face)
  [ -f "${VANTRELLE_TEST_FONTCONFIG:-}" ] ||
    fail "VANTRELLE_TEST_FONTCONFIG names no font configuration."
  export FONTCONFIG_FILE=$VANTRELLE_TEST_FONTCONFIG
  fc-list : family | grep -qx 'Liberation Sans' &&
    fail "the font configuration $FONTCONFIG_FILE does not hide Liberation Sans."
  renderExpected 0 0
  startProgram
  clientOrigin
  expectOuterGeometry
  xdotool key Return
  awaitPicture after-enter 0 0
  captureWindow "$work/window.png"
  closeWindow
  expectExit 15
  ;;
dark-desktop)
  # The desktop's colours from qt6ct's darker scheme, as a user of a dark desktop has them.
  command -v qt6ct >/dev/null || fail "qt6ct is not installed."
  mkdir -p "$XDG_CONFIG_HOME/qt6ct"
  cp "$(dirname "${BASH_SOURCE[0]}")/../themes/qt6ct-darker/qt6ct/qt6ct.conf" "$XDG_CONFIG_HOME/qt6ct/"
  export QT_QPA_PLATFORMTHEME=qt6ct
  renderExpected 0 0
  startProgram
  clientOrigin
  expectOuterGeometry
  # The window follows the desktop: its ground between the memo and the picture is the
  # scheme's window colour.
  read -r memoLeft _ memoWidth _ < <(windowLayoutBounds Memo1) || fail "the layout has no Memo1."
  read -r pictureLeft _ < <(windowLayoutBounds Image1) || fail "the layout has no Image1."
  captureArea $(((memoLeft + memoWidth + pictureLeft) / 2 - 2)) 100 4 4 "$work/ground.png"
  [ "$(convert "$work/ground.png" -format '%[hex:p{0,0}]' info:)" = 222020 ] ||
    fail "the window's ground is not the dark scheme's colour: $work/ground.png."
  # The memo keeps its yellow, and its text is dark on it: inside its frame nothing is lighter
  # than the yellow (no blue in any pixel), and the letters are there.
  windowCaptureControl Memo1 "$work/memo.png" 2
  [ "$(convert "$work/memo.png" -format '%[fx:maxima.b > 0.125]' info:)" = 0 ] ||
    fail "the memo shows text lighter than its yellow: $work/memo.png."
  darkPixels=$(convert "$work/memo.png" -colorspace Gray -threshold 25% -negate \
    -format '%[fx:int(mean * w * h + 0.5)]' info:)
  ((darkPixels > 500)) || fail "the memo's text is not dark ($darkPixels dark pixels): $work/memo.png."
  xdotool key Return
  awaitPicture after-enter 0 0
  captureWindow "$work/window.png"
  closeWindow
  expectExit 15
  ;;
high-dpi)
  # A screen of 144 dots per inch: the font grows to 17 pixels and the controls with its line,
  # while the window keeps its outer size; made larger by hand, it shows them all.
  export QT_FONT_DPI=144
  startProgram
  timeout 10 xdotool windowsize --sync "$window" 1070 745 || fail "the window could not be resized."
  sleep 0.5
  clientOrigin
  xdotool key Return
  # The picture is its layout bounds times the measured line, 20 pixels for the 17-pixel font,
  # over the layout's line, its frame black, its ground white.
  read -r textHeight < <(windowLayoutValues Form1 TextHeight) || fail "the layout has no TextHeight."
  read -r left top size _ < <(windowLayoutBounds Image1) || fail "the layout has no Image1."
  scaled() { echo $(((2 * $1 * 20 + textHeight) / (2 * textHeight))); }
  left=$(scaled "$left") top=$(scaled "$top") size=$(scaled "$size")
  pictureFramed() {
    captureArea "$left" "$top" "$size" "$size" "$work/picture-144.png"
    local corners
    corners=$(convert "$work/picture-144.png" -format \
      "%[hex:p{0,0}]%[hex:p{$((size - 1)),$((size - 1))}]%[hex:p{1,1}]%[hex:p{$size,0}]" info: \
      2>/dev/null)
    [ "$corners" = 000000000000FFFFFF000000 ]
  }
  desktopWaitFor 15 pictureFramed ||
    fail "no $size x $size picture at ($left, $top): $work/picture-144.png."
  sleep 0.5
  captureWindow "$work/window.png"
  closeWindow
  expectExit 15
  ;;
*)
  fail "unknown scenario \"$scenario\"."
  ;;
esac
echo "PASS ($scenario); screenshots in $work"
