# What the scripts that look at the program's window share: the places of its controls, read
# from the program's own layout file, so that no script keeps a copy of them, and the picture
# as the screen shows it. Source this file (after desktop-session.sh, on a running display for
# the screen functions), then:
#
#   windowLayoutBounds NAME
#       Prints "LEFT TOP WIDTH HEIGHT" of the object NAME in the layout: a control's bounds
#       inside the window's client area, or for Form1 the window's outer rectangle on the
#       screen. Fails when the layout gives NAME no such four values.
#   windowLayoutCentre NAME
#       Prints "X Y", the centre of the object's bounds (where a click on it lands).
#   windowClientOrigin WINDOW
#       Sets windowClientX and windowClientY to the screen position of the window's client area.
#   windowCapturePicture FILE
#       Writes what the screen shows where Image1 lies to FILE, for the window whose client
#       area windowClientOrigin found last.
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
windowLayoutFile=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../program" && pwd)/U_Vantrelle.dfm
windowClientX='' windowClientY='' windowFailContext='' windowProgramLog=''

windowLayoutBounds() {
  # Only the object's own lines count: a nested object's bounds, or the text of a string that
  # happens to read like a property, are not its own.
  awk -v name="$1" '
    depth == 0 && $1 == "object" && $2 == name ":" { depth = 1; next }
    depth == 0 { next }
    $1 == "object" { ++depth; next }
    $1 == "end" { if (--depth == 0) exit; next }
    depth == 1 && $2 == "=" && $3 ~ /^-?[0-9]+$/ && $1 ~ /^(Left|Top|Width|Height)$/ {
      value[$1] = $3
    }
    END {
      if (!("Left" in value && "Top" in value && "Width" in value && "Height" in value)) exit 1
      print value["Left"], value["Top"], value["Width"], value["Height"]
    }' "$windowLayoutFile" ||
    { echo "the layout $windowLayoutFile gives $1 no bounds" >&2; return 1; }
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

windowCapturePicture() {
  local bounds left top width height
  bounds=$(windowLayoutBounds Image1) || return 1
  read -r left top width height <<<"$bounds"
  import -window root \
    -crop "${width}x${height}+$((windowClientX + left))+$((windowClientY + top))" +repage "$1"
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
