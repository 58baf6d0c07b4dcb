#!/usr/bin/env bash
# Measures what the sunflower window itself costs, beside a bare Qt Widgets window that shows
# the same picture: the time from the start of the process to its window on screen (mapped, and
# then its first frame painted), the time from a click on the draw button to the finished
# picture on screen, and the resident memory once that picture shows. Each program runs on a
# private Xvfb with openbox, one at a time, a fresh process per run; every figure is the median
# of the runs.
#
#   measure-window.sh BUILD_DIR [--runs N]
#   measure-window.sh --vantrelle FILE --bare FILE --probe FILE [--render FILE] [--runs N]
#
# BUILD_DIR is a build with -DVANTRELLE_BUILD_BENCH=ON. The renderer is optional: with it (and
# ImageMagick's compare) the last picture of each program is checked against its output.
set -euo pipefail

usage() {
  sed -n '9,10p' "$0" | sed 's/^# *//' >&2
  exit 2
}

runs=11
vantrelle="" bare="" probe="" render=""
if [[ $# -ge 1 && $1 != --* ]]; then
  build=$1
  shift
  vantrelle=$build/program/Vantrelle
  bare=$build/bench/window/vantrelle-bare-window
  probe=$build/bench/window/vantrelle-window-probe
  render=$build/tools/vantrelle-render
  # The places of the controls, which program-window.sh reads with the toolkit's reader.
  export VANTRELLE_LAYOUT_PLACES=${VANTRELLE_LAYOUT_PLACES:-$build/tests/support/vantrelle-layout-places}
fi
while [[ $# -gt 0 ]]; do
  [[ $# -ge 2 ]] || usage
  case $1 in
    --runs) runs=$2 ;;
    --vantrelle) vantrelle=$2 ;;
    --bare) bare=$2 ;;
    --probe) probe=$2 ;;
    --render) render=$2 ;;
    *) usage ;;
  esac
  shift 2
done
if ! [[ $runs =~ ^[0-9]+$ ]] || ((runs < 5)); then
  echo "at least 5 runs, please" >&2
  exit 2
fi
for program in "$vantrelle" "$bare" "$probe"; do
  [[ -n $program && -x $program ]] || { echo "not an executable: '$program'" >&2; usage; }
done

# shellcheck source=SCRIPTDIR/../../tests/support/desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/desktop-session.sh"
# shellcheck source=SCRIPTDIR/../../tests/support/program-window.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/program-window.sh"

# Where the button and the picture lie inside both windows, as the form's layout places them.
if ! { read -r buttonLeft _ buttonWidth _ < <(windowLayoutBounds DrawBtn) &&
  read -r buttonX buttonY < <(windowLayoutCentre DrawBtn) &&
  read -r pictureLeft pictureTop pictureSize _ < <(windowLayoutBounds Image1); }; then
  echo "the layout gives no place for the button or the picture" >&2
  exit 1
fi
readonly buttonCentre=$buttonX,$buttonY pictureLeft pictureTop pictureSize
# A spot that both windows fill with their plain background: halfway between the button and
# the picture, level with the button's centre, below the option groups.
readonly backgroundSpot=$(((buttonLeft + buttonWidth + pictureLeft) / 2)),$buttonY

work=$(mktemp -d)
programPid=""
stopProcess() {
  local pid=$1
  [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.02
  done
  kill -9 "$pid" 2>/dev/null || true
}
cleanup() {
  stopProcess "$programPid"
  desktopStop
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Waits until the process has used no processor time for a tenth of a second.
waitIdle() {
  local pid=$1 before after
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  for _ in $(seq 50); do
    sleep 0.1
    after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    [[ $after == "$before" ]] && return 0
    before=$after
  done
}

field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" <<<"$2"; }

# One run of one program: start, idle, click, idle, memory. Appends "map draw rss frame" to its
# file. The first frame counts once a spot of plain window background shows that program's
# background colour, which the warm-up run reads.
measure() {
  local name=$1 title=$2 binary=$3 save=${4:-} started drawn rss
  local saveOption=() frameOption=()
  [[ -n $save ]] && saveOption=(--save "$pictureLeft,$pictureTop,$pictureSize,$pictureSize,$save")
  [[ -s $work/$name.background ]] &&
    frameOption=(--frame "$backgroundSpot,$(cat "$work/$name.background")")
  started=$("$probe" start "$title" --log "$work/$name.log" "${frameOption[@]}" "$binary")
  programPid=$(field pid "$started")
  waitIdle "$programPid"
  [[ -s $work/$name.background ]] || "$probe" pixel "$title" "$backgroundSpot" >"$work/$name.background"
  drawn=$("$probe" draw "$title" --click "$buttonCentre" --pixel "$finishPixel" "${saveOption[@]}")
  waitIdle "$programPid"
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$programPid/status")
  stopProcess "$programPid"
  programPid=""
  echo "$(field map_ms "$started") $(field draw_ms "$drawn") $rss $(field frame_ms "$started")" \
    >>"$work/$name.runs"
}

read -r pixelX pixelY pixelRgb < <("$bare" --finish-pixel)
finishPixel=$((pictureLeft + pixelX)),$((pictureTop + pixelY)),$pixelRgb

desktopStart "$work" || { echo "$desktopError" >&2; exit 1; }
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb

echo "Window costs on Xvfb $DISPLAY with openbox, $runs runs of each program after one warm-up run"
# The warm-up run fills the file cache for both; it is not counted. The order alternates so
# that a drift of the machine's load weighs on both programs alike.
measure bare "Bare window" "$bare"
measure vantrelle Vantrelle "$vantrelle"
rm -f "$work"/*.runs
for run in $(seq "$runs"); do
  save=""
  ((run == runs)) && save=yes
  if ((run % 2)); then
    measure bare "Bare window" "$bare" ${save:+"$work/bare.ppm"}
    measure vantrelle Vantrelle "$vantrelle" ${save:+"$work/vantrelle.ppm"}
  else
    measure vantrelle Vantrelle "$vantrelle" ${save:+"$work/vantrelle.ppm"}
    measure bare "Bare window" "$bare" ${save:+"$work/bare.ppm"}
  fi
done

echo
python3 "$(dirname "${BASH_SOURCE[0]}")/window-figures.py" "$work/bare.runs" "$work/vantrelle.runs"

if [[ -n $render && -x $render ]] && command -v compare >/dev/null &&
  compare -version 2>/dev/null | grep -q ImageMagick; then
  "$render" --output "$work/expected.png" >/dev/null
  echo
  for name in bare vantrelle; do
    differing=$(compare -metric AE "$work/expected.png" "$work/$name.ppm" null: 2>&1 || true)
    echo "last finished picture of $name against the renderer: $differing pixels differ"
  done
fi
