#!/usr/bin/env bash
# Makes the Windows packages with CPack and checks them: the portable zip holds Vantrelle.exe
# alone, stripped; the NSIS installer, run silently under Wine, puts the program under Program
# Files with its uninstaller, a Start-menu shortcut and an entry in Apps & features, and the
# installed program starts and ends with exit code 0; the uninstaller, run silently, takes all
# of it away again. Needs the Wine prefix that tests/win32/wine-session.sh makes.
#
# Usage: check-installer.sh BUILD_DIR WORK_DIR
set -uo pipefail
export LC_ALL=C
build=$(realpath "$1")
work=$(realpath -m "$2")
rm -rf "$work"
mkdir -p "$work"
fail() {
  echo "FAIL: $*"
  exit 1
}
for tool in cpack makensis wine winepath unzip xdotool wmctrl; do
  command -v "$tool" >/dev/null || fail "$tool is not installed."
done
[ -n "${WINEPREFIX:-}" ] || fail "no Wine prefix; run under wine-session.sh."

# shellcheck source=SCRIPTDIR/../../tests/support/desktop-session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/desktop-session.sh"

(cd "$build" && cpack -G "NSIS;ZIP" -B "$work/packages" >"$work/cpack.log" 2>&1) ||
  fail "cpack failed (log: $work/cpack.log)."
installer=$(ls "$work"/packages/Vantrelle-*-win64.exe 2>/dev/null | head -n 1)
archive=$(ls "$work"/packages/Vantrelle-*-win64.zip 2>/dev/null | head -n 1)
[ -f "$installer" ] || fail "cpack made no installer."
[ -f "$archive" ] || fail "cpack made no zip."

# The portable zip: the program and nothing else, stripped.
[ "$(unzip -Z1 "$archive")" = Vantrelle.exe ] || fail "the zip holds $(unzip -Z1 "$archive" | tr '\n' ' ')."
unzip -q "$archive" -d "$work/portable"
x86_64-w64-mingw32-objdump -h "$work/portable/Vantrelle.exe" | grep -q '\.debug' &&
  fail "the zip's program is not stripped."

drive=$WINEPREFIX/drive_c
programFiles="$drive/Program Files/Vantrelle"
startMenu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Vantrelle"
uninstallKey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantrelle'

wine "$installer" /S >"$work/install.log" 2>&1 || fail "the silent install failed (log: $work/install.log)."
# The installer may hand over to a child process; its files are the sign it is done.
desktopWaitFor 30 test -f "$programFiles/Uninstall.exe" || fail "no uninstaller in $programFiles."
[ -f "$programFiles/Vantrelle.exe" ] || fail "no Vantrelle.exe in $programFiles."
# withoutStamp FILE: the file less the time stamp that strip writes into its COFF header and
# the header's checksum, which covers the stamp.
withoutStamp() {
  local header
  header=$(od -An -tu4 -j 60 -N 4 "$1" | tr -d ' ')
  head -c $((header + 8)) "$1"
  head -c $((header + 88)) "$1" | tail -c +$((header + 13))
  tail -c +$((header + 93)) "$1"
}
cmp -s <(withoutStamp "$programFiles/Vantrelle.exe") <(withoutStamp "$work/portable/Vantrelle.exe") ||
  fail "the installed program is not the one in the zip."
[ -f "$startMenu/Vantrelle.lnk" ] || fail "no Start-menu shortcut at $startMenu/Vantrelle.lnk."
wine reg query "$uninstallKey" >"$work/registry.txt" 2>&1 || fail "no entry in Apps & features."
tr -d '\r' <"$work/registry.txt" >"$work/registry-lf.txt"
for value in DisplayName UninstallString DisplayIcon DisplayVersion; do
  grep -q "$value" "$work/registry-lf.txt" || fail "the Apps & features entry has no $value."
done
grep -q 'DisplayIcon.*Vantrelle\.exe' "$work/registry-lf.txt" ||
  fail "the Apps & features entry does not show the program's icon."

# The installed program runs.
wine "$programFiles/Vantrelle.exe" >"$work/program.log" 2>&1 &
programPid=$!
findWindow() {
  window=$(xdotool search --onlyvisible --name '^Vantrelle$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
desktopWaitFor 30 findWindow || { kill "$programPid"; fail "the installed program showed no window."; }
wmctrl -i -c "$window"
desktopWaitFor 20 bash -c "! kill -0 $programPid 2>/dev/null" || { kill "$programPid"; fail "the installed program did not end."; }
wait "$programPid" || fail "the installed program ended with exit code $?."

wine "$programFiles/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
  fail "the silent uninstall failed (log: $work/uninstall.log)."
# The uninstaller runs from a copy of itself and returns at once, and takes the program's folder
# and the Start-menu folder away one after the other.
if ! desktopWaitFor 30 bash -c "[ ! -e '$programFiles' ] && [ ! -e '$startMenu' ]"; then
  [ ! -e "$programFiles" ] || fail "left behind: $(find "$programFiles" | tr '\n' ' ')."
  fail "the Start-menu folder is left behind."
fi
wine reg query "$uninstallKey" >/dev/null 2>&1 && fail "the Apps & features entry is left behind."
wine reg query 'HKLM\Software\Vantrelle developers' >/dev/null 2>&1 &&
  fail "the installer's own registry key is left behind."
echo "Installed, run and uninstalled: nothing left behind."
