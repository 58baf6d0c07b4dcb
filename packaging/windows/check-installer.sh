#!/usr/bin/env bash
# Makes the Windows packages with CPack and checks them: the portable zip holds Vantrelle.exe,
# stripped, and the licence; the NSIS installer shows the project's licence, and run silently
# under Wine puts the program under Program Files with its uninstaller, a Start-menu shortcut
# and an entry in Apps & features (its flags numbers, its size given), and the installed
# program starts and ends with exit code 0; the uninstaller, run silently while the program
# runs, refuses with a non-zero exit code and leaves the installation whole, and once the
# program has ended takes all of it away. Needs the Wine prefix that
# tests/win32/wine-session.sh makes.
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
grep -q 'Invalid escape' "$work/cpack.log" && fail "CPack warns of an escape (log: $work/cpack.log)."

# The installer's licence page shows the project's licence.
project=$(find "$work/packages" -name project.nsi | head -n 1)
licencePage=$(sed -n 's/.*MUI_PAGE_LICENSE "\(.*\)".*/\1/p' "$project" 2>/dev/null)
[ -n "$licencePage" ] || fail "the installer has no licence page."
cmp -s "$licencePage" "$(dirname "${BASH_SOURCE[0]}")/../../LICENSE" ||
  fail "the installer's licence page shows $licencePage, not the project's licence."

# The portable zip: the program, stripped, and its licence.
[ "$(unzip -Z1 "$archive" | sort | tr '\n' ' ')" = 'LICENSE.txt Vantrelle.exe ' ] ||
  fail "the zip holds $(unzip -Z1 "$archive" | tr '\n' ' ')."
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
for value in NoModify NoRepair; do
  grep -Eq "^ *$value +REG_DWORD +0x1\$" "$work/registry-lf.txt" ||
    fail "the Apps & features entry's $value is not the number 1."
done
size=$(sed -n 's/^ *EstimatedSize *REG_DWORD *0x\([0-9a-fA-F]*\)$/\1/p' "$work/registry-lf.txt")
[ -n "$size" ] && (($((16#$size)) >= $(du -k "$programFiles/Vantrelle.exe" | cut -f1))) ||
  fail "the Apps & features entry gives no size, or one below the program's."
[ -f "$programFiles/LICENSE.txt" ] || fail "no licence beside the installed program."

# The installed program runs.
wine "$programFiles/Vantrelle.exe" >"$work/program.log" 2>&1 &
programPid=$!
findWindow() {
  window=$(xdotool search --onlyvisible --name '^Vantrelle$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
desktopWaitFor 30 findWindow || { kill "$programPid"; fail "the installed program showed no window."; }
# While it runs, a silent uninstall refuses and leaves everything as it was. Run in place (_?=),
# the uninstaller's exit code is its own, not that of the copy it would start of itself; the
# folder after _?= runs to the end of the command line unquoted, which only a batch file keeps.
installDir=$(winepath -w "$programFiles")
printf '@"%s\\Uninstall.exe" /S _?=%s\r\n@exit /b %%errorlevel%%\r\n' "$installDir" "$installDir" \
  >"$drive/uninstall-in-place.bat"
wine cmd /c 'C:\uninstall-in-place.bat' >"$work/uninstall-running.log" 2>&1
refused=$?
rm -f "$drive/uninstall-in-place.bat"
((refused != 0)) || { kill "$programPid"; fail "the silent uninstall while the program ran succeeded."; }
[ -f "$programFiles/Vantrelle.exe" ] && wine reg query "$uninstallKey" >/dev/null 2>&1 ||
  { kill "$programPid"; fail "the refused uninstall did not leave the installation whole."; }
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
echo "Installed, run, refused to uninstall while running (exit code $refused), uninstalled:" \
  "nothing left behind."
