# What the scripts that look at the program's window share: the places of its controls as the
# toolkit's own layout reader reads them from the program's layout (the program that
# VANTRELLE_LAYOUT_PLACES names, tests/support/LayoutPlaces.cpp, prints them), so that no
# script keeps a copy of them or reads the layout file itself, and the picture as the screen
# shows it. Source this file (after desktop-session.sh, on a running display for the screen
# functions), with windowLayoutForm set to "explorer" for the explorer's layout instead of the
# main form's, then:
#
#   windowLayoutValues NAME PROPERTY...
#       Prints the values of the object NAME in the layout, in the order asked, on one line:
#       Left, Top, Width, Height, and for Form1 also PixelsPerInch and TextHeight. Fails when
#       the layout has no such value.
#   windowLayoutBounds NAME
#       Prints "LEFT TOP WIDTH HEIGHT" of the object NAME in the layout: a control's bounds
#       inside the window's client area, or for Form1 the window's outer rectangle on the
#       screen.
#   windowLayoutCentre NAME
#       Prints "X Y", the centre of the object's bounds (where a click on it lands).
#   windowClientOrigin WINDOW
#       Sets windowClientX and windowClientY to the screen position of the window's client area.
#   windowCaptureControl NAME FILE [INSET]
#       Writes what the screen shows where the control NAME lies, less INSET pixels on every
#       side, to FILE, for the window whose client area windowClientOrigin found last.
#   windowCapturePicture FILE
#       The same for the picture (the main form's Image1, the explorer's Picture), whole.
#   windowSameImage A B
#       True when the two images have no pixel that differs.
#   windowFail MESSAGE...
#       Prints "FAIL: MESSAGE", or "FAIL (CONTEXT): MESSAGE" when windowFailContext is set, then
#       the program's output when the file that windowProgramLog names holds any, and exits
#       with 1.
#
# Each function fails with a message on standard error where it cannot do its part. The file
# works under set -e and set -u alike; its own names all begin with "window".

# shellcheck shell=bash
# shellcheck disable=SC2034 # windowClientX and windowClientY are there for the sourcing script
windowClientX='' windowClientY='' windowFailContext='' windowProgramLog=''
windowLayoutForm=${windowLayoutForm:-}
declare -gA windowLayout=()
windowLayoutError=''

# The places are read once, as the file is sourced, so that each look-up after it starts no
# process.
if [ -x "${VANTRELLE_LAYOUT_PLACES:-}" ]; then
  while read -r windowName windowProperty windowValue; do
    windowLayout[$windowName.$windowProperty]=$windowValue
  done < <("$VANTRELLE_LAYOUT_PLACES" ${windowLayoutForm:+"--$windowLayoutForm"})
  unset windowName windowProperty windowValue
  ((${#windowLayout[@]} > 0)) || windowLayoutError="$VANTRELLE_LAYOUT_PLACES printed no places"
else
  windowLayoutError="VANTRELLE_LAYOUT_PLACES names no layout-places program"
fi

windowLayoutValues() {
  local name=$1 property line=''
  shift
  [ -z "$windowLayoutError" ] || { echo "$windowLayoutError" >&2; return 1; }
  for property in "$@"; do
    [ -n "${windowLayout[$name.$property]+set}" ] ||
      { echo "the layout gives $name no $property" >&2; return 1; }
    line+="${line:+ }${windowLayout[$name.$property]}"
  done
  echo "$line"
}

windowLayoutBounds() {
  windowLayoutValues "$1" Left Top Width Height
}

windowLayoutCentre() {
  local bounds left top width height
  bounds=$(windowLayoutBounds "$1") || return 1
  read -r left top width height <<<"$bounds"
  echo "$((left + width / 2)) $((top + height / 2))"
}

windowClientOrigin() {
  local info
  info=$(xwininfo -id "$1") || { echo "xwininfo could not read window $1" >&2; return 1; }
  windowClientX=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  windowClientY=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
}

windowCaptureControl() {
  local bounds left top width height inset=${3:-0}
  bounds=$(windowLayoutBounds "$1") || return 1
  read -r left top width height <<<"$bounds"
  local x=$((windowClientX + left + inset)) y=$((windowClientY + top + inset))
  import -window root -crop "$((width - 2 * inset))x$((height - 2 * inset))+$x+$y" +repage "$2"
}

windowCapturePicture() {
  if [ "$windowLayoutForm" = explorer ]; then
    windowCaptureControl Picture "$1"
  else
    windowCaptureControl Image1 "$1"
  fi
}

windowSameImage() {
  [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]
}

windowFail() {
  echo "FAIL${windowFailContext:+ ($windowFailContext)}: $*"
  if [ -n "$windowProgramLog" ] && [ -s "$windowProgramLog" ]; then
    echo "--- program output:"
    cat "$windowProgramLog"
  fi
  exit 1
}
