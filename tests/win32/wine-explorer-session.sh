#!/usr/bin/env bash
# Runs the explorer of Vantrelle.exe under Wine the way a person at a desktop does: it starts
# the program with --explore, types and clicks with an X input tool, and compares screenshots of
# the explorer's picture pixel for pixel with what the Linux build's command-line renderer draws
# for the same options. Needs the desktop and Wine prefix that wine-session.sh makes.
#
# Scenarios:
#   options      started with each of several sets of the renderer's options, the explorer
#                shows the renderer's picture for them; closing it ends the program with 0.
#   keyboard     the keyboard alone: the slider's arrow and page keys, a fraction typed in the
#                turn's edit, the style, the seeds typed in and stepped by the arrow, and the
#                spirals switched on, each showing the renderer's picture for what it set.
#   mouse        clicks on the main window's turns, the style and "Show spirals".
#   held-key     the right arrow held down on the slider, twenty presses during drawings of
#                100,000 seeds: the picture ends as the last value's, and the window closes.
#   bad-options  a bad option (a seed count out of range, 0/0, a turn of 360, an unknown option)
#                shows a box saying what is wrong, as standard error does, and once the box is
#                dismissed the program ends with the usage error's exit code 2.
#   from-main    "Explore…" in the main window's picture menu opens the explorer with the main
#                window's turn and style.
#
# Usage: wine-explorer-session.sh PROGRAM.exe RENDERER SCENARIO
# Screenshots, the renderer's pictures and logs are kept in ./explorer-SCENARIO/ of the working
# directory.
set -uo pipefail
export LC_ALL=C

program=$(realpath "$1")
renderer=$(realpath "$2")
scenario=$3
work=$PWD/explorer-$scenario

windowLayoutForm=explorer
# shellcheck source=SCRIPTDIR/wine-input.sh
source "$(dirname "${BASH_SOURCE[0]}")/wine-input.sh"
sessionBegin "$work" "explorer $scenario"
fail() { windowFail "$@"; }
sessionStartLimit=30
sessionTitle='Vantrelle Explorer'

# launchProgram ARGUMENTS...: the program as Wine starts it, with ARGUMENTS.
launchProgram() {
  VANTRELLE_EVENT_LOG=$(winepath -w "$VANTRELLE_EVENT_LOG")
  export VANTRELLE_EVENT_LOG
  exec wine "$program" "$@"
}
programStartsWith launchProgram

startExplorer() {
  sessionStart --explore "$@"
  window=$sessionWindow
  awaitActivation
}

typeText() {
  xdotool type --delay 50 "$1"
  sleep 0.2
}


case $scenario in
  options)
    started=0
    # Each line: the options the explorer is started with, which the renderer draws alike.
    while IFS= read -r options; do
      read -ra set <<<"$options"
      startExplorer "${set[@]}"
      expectPicture "options-$((++started))" "${set[@]}"
      closeAndExpectExit
    done <<'EOF'

--turn-fraction 13/34 --seeds 2000 --style 1
--turn 137.5 --seeds 300 --spirals
--rotation 2 --colour-by 34
--seeds 100000
EOF
    echo "The explorer showed the renderer's picture for each of the $started option sets."
    ;;
  keyboard)
    startExplorer
    expectPicture start
    # The slider has the focus: the right arrow adds a hundredth of a degree to the golden
    # turn's 222.49, Page Up a degree.
    key Right
    expectPicture right --turn 222.5
    key Prior
    expectPicture page-up --turn 223.5
    # The turn's edit, its text replaced by a fraction of a full turn.
    key Tab
    key End shift+Home
    typeText 13/34
    expectPicture fraction --turn-fraction 13/34
    # Past the main window's turns to the style, the increasing one.
    key Tab
    key Tab
    key Down
    expectPicture style --turn-fraction 13/34 --style 1
    # The seeds typed in and taken with Enter, then "Show spirals" by its key.
    key Tab
    key End shift+Home
    typeText 2000
    key Return
    expectPicture seeds --turn-fraction 13/34 --style 1 --seeds 2000
    # Its up arrow steps a hundred.
    key Up
    expectPicture seeds-up --turn-fraction 13/34 --style 1 --seeds 2100
    key Tab
    key space
    expectPicture spirals --turn-fraction 13/34 --style 1 --seeds 2100 --spirals
    closeAndExpectExit
    ;;
  mouse)
    startExplorer --seeds 500
    expectPicture start --seeds 500
    clickItem TurnBox 2
    expectPicture third-turn --rotation 2 --seeds 500
    clickItem StyleBox 1
    expectPicture increasing --rotation 2 --seeds 500 --style 1
    # The check box's box lies at its left, half its height down.
    read -r left top _ height <<<"$(windowLayoutBounds SpiralsBox)" || fail "no SpiralsBox."
    clickAt $((left + 6)) $((top + height / 2))
    expectPicture spirals --rotation 2 --seeds 500 --style 1 --spirals
    closeAndExpectExit
    ;;
  held-key)
    # The right arrow held down on the slider while 100,000 seeds are drawn: each press comes
    # during a drawing, which the newer value replaces; the picture ends as the last value's,
    # the slider at 222.49° and twenty hundredths, and the window closes at once.
    startExplorer --seeds 100000
    expectPicture start --seeds 100000
    xdotool key --delay 10 --repeat 20 Right || fail "xdotool could not type."
    expectPicture held --turn 222.69 --seeds 100000
    closeAndExpectExit
    ;;
  bad-options)
    # Each line: the options, and a word that the message about them must hold. A program of
    # Windows has no console that would show its standard error, so the message shows in a box
    # too, captioned with the program's name, which the program waits on until Enter dismisses
    # it. The box's text is not an X window's, so the message is read from standard error.
    sessionTitle=Vantrelle
    while read -r option value word; do
      : >"$work/program.log"
      VANTRELLE_EVENT_LOG=$work/events.log launchProgram --explore "$option" ${value:+"$value"} \
        >"$work/program.log" 2>&1 &
      programPid=$!
      desktopWaitFor 30 sessionFindWindow ||
        fail "started with --explore $option $value, the program showed no box within 30 s."
      window=$sessionWindow
      awaitActivation
      key Return
      desktopWaitFor 30 sessionProgramEnded ||
        fail "started with --explore $option $value, the program was still running 30 s after" \
          "its box was dismissed."
      wait "$programPid"
      code=$?
      programPid=''
      ((code == 2)) || fail "started with --explore $option $value, the program ended with $code."
      # The first line of standard error says what is wrong, before the usage that names every
      # option.
      grep -m 1 '^Vantrelle: ' "$work/program.log" | grep -qi -- "$word" ||
        fail "started with --explore $option $value, the program did not say what was wrong."
    done <<'EOF'
--seeds 0 --seeds
--seeds 100001 --seeds
--turn-fraction 0/0 --turn-fraction
--turn 360 --turn
--colour --colour
EOF
    echo "Each bad option showed a box, and once it was dismissed the program ended with 2," \
      "having said on standard error what was wrong."
    ;;
  from-main)
    # The main window; the places of its picture are read from its own layout below.
    sessionTitle=Vantrelle
    sessionStart
    window=$sessionWindow
    awaitActivation
    # The second turn and the increasing style by the keyboard, then the button.
    key Tab
    key Tab
    key Down
    key Tab
    key Down
    key Tab
    key space
    read -r pictureLeft pictureTop pictureWidth pictureHeight < <("$VANTRELLE_LAYOUT_PLACES" |
      awk '$1 == "Image1" { v[$2] = $3 }
        END { print v["Left"], v["Top"], v["Width"], v["Height"] }')
    [ -n "$pictureHeight" ] || fail "the main form's layout has no Image1."
    # The picture's menu by the right button; its last item is "Explore…".
    xdotool mousemove --window "$window" $((pictureLeft + pictureWidth / 2)) \
      $((pictureTop + pictureHeight / 2)) click 3
    sleep 0.5
    key Up
    key Return
    mainWindow=$window
    sessionTitle='Vantrelle Explorer'
    desktopWaitFor 30 sessionFindWindow || fail "Explore… opened no explorer window."
    window=$sessionWindow
    expectPicture explored --rotation 1 --style 1
    # Closing the explorer leaves the main window, whose close ends the program.
    wmctrl -i -c "$window" || fail "the window manager could not close the explorer."
    window=$mainWindow
    closeAndExpectExit
    ;;
  *)
    fail "no such scenario."
    ;;
esac
echo "PASS (explorer $scenario)"
