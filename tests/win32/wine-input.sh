# What the scripts that drive Vantrelle.exe under Wine share: the tools and the session they
# need, the scripts on the program's window and session (tests/support), the wait for the
# window's activation, the keys and clicks of an X input tool, and the picture on the screen
# held to the Linux renderer's. Source this file with `renderer` naming the renderer and `work`
# the folder for the screenshots (and windowLayoutForm set as program-window.sh reads it);
# define `fail`, then set `window` to the window to drive:
#
#   awaitActivation
#       Waits until the window is active, and until Wine has passed that on to the program.
#   expectPicture NAME OPTIONS...
#       Within 30 seconds the window's picture is the renderer's for OPTIONS, pixel for pixel;
#       else the script fails, keeping NAME-expected.png, NAME-screen.png and NAME-diff.png.
#   key KEY...
#       Presses the keys, as xdotool names them.
#   clickAt X Y
#       Clicks at a point of the window's client area.
#   clickItem GROUP INDEX
#       Clicks on an item of the option group GROUP of the layout.
#   closeAndExpectExit
#       The window manager closes the window; the program must end with exit code 0.

# shellcheck shell=bash
# shellcheck disable=SC2154 # renderer and work are the sourcing script's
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
# shellcheck source=SCRIPTDIR/../support/program-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/program-session.sh"
window=''

wineInputActive() {
  [ "$(xdotool getactivewindow 2>/dev/null)" = "$window" ]
}

# The window manager makes the window active on the X server first, and Wine hands that on to
# the program a moment later; input that comes in between reaches no window. (On Windows the
# activation is part of showing the window.)
awaitActivation() {
  desktopWaitFor 10 wineInputActive || fail "the window never became active."
  sleep 0.5
}

# The picture as the screen shows it: the window's client area is the X window.
wineInputSamePicture() {
  windowClientOrigin "$window" || fail "xwininfo could not read the window."
  windowCapturePicture "$2" 2>/dev/null
  windowSameImage "$1" "$2"
}

expectPicture() {
  local name=$1 expected=$work/$1-expected.png shot=$work/$1-screen.png
  shift
  "$renderer" "$@" --output "$expected" >/dev/null || fail "the renderer could not draw $*."
  if ! desktopWaitFor 30 wineInputSamePicture "$expected" "$shot"; then
    compare "$expected" "$shot" "$work/$name-diff.png" 2>/dev/null
    fail "$name: the picture is not the renderer's for '$*':" \
      "$(compare -metric AE "$expected" "$shot" null: 2>&1) pixels differ (see $work)."
  fi
}

key() {
  xdotool key --clearmodifiers "$@"
  sleep 0.2
}

clickAt() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
  sleep 0.2
}

# The items share the room below the caption's line (13 pixels and 2 more) and above a margin
# of 4 in rows of equal height.
clickItem() {
  local values left top height items
  values=$(windowLayoutValues "$1" Left Top Height Items) || fail "the layout has no $1."
  read -r left top height items <<<"$values"
  local room=$((height - 15 - 4))
  clickAt $((left + 30)) $((top + 15 + room * $2 / items + room / items / 2))
}

closeAndExpectExit() {
  wmctrl -i -c "$window" || fail "the window manager could not close the window."
  sessionExpectExit 20
}
