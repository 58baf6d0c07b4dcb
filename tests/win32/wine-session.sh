#!/usr/bin/env bash
# Runs a command (the Windows build's tests) in a fresh Wine world: a new Wine prefix with
# Wine's own fonts in its Fonts folder, as a Windows system has its fonts, on a private X desktop
# with a window manager. Afterwards the prefix's Wine server is ended, the desktop stopped and
# the prefix removed, whatever the command did; its exit code is this script's.
#
# Usage: wine-session.sh LOG_DIR COMMAND...
set -uo pipefail
logs=$(realpath -m "$1")
shift
mkdir -p "$logs"
# shellcheck source=SCRIPTDIR/../support/desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/desktop-session.sh"

for tool in wine wineboot wineserver; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed."; exit 1; }
done
fontSource=/usr/share/wine/fonts
[ -d "$fontSource" ] || { echo "FAIL: Wine's fonts ($fontSource, fonts-wine) are missing."; exit 1; }

session=$(mktemp -d "${TMPDIR:-/tmp}/vantrelle-wine.XXXXXX")
cleanup() {
  [ -d "$session/prefix" ] && WINEPREFIX=$session/prefix wineserver -k 2>/dev/null
  desktopStop
  rm -rf "$session"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

desktopCleanUser "$session"
desktopStart "$logs" || { echo "FAIL: $desktopError"; exit 1; }

export WINEPREFIX=$session/prefix WINEARCH=win64 WINEDEBUG=-all
# No .NET or HTML engine: the program needs neither, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
if ! wineboot --init >"$logs/wineboot.log" 2>&1 || ! wineserver -w; then
  echo "FAIL: wineboot could not make the prefix (log: $logs/wineboot.log)."
  exit 1
fi
mkdir -p "$WINEPREFIX/drive_c/windows/Fonts"
cp "$fontSource"/* "$WINEPREFIX/drive_c/windows/Fonts/"

"$@"
