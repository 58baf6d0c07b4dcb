#!/usr/bin/env bash
# Makes the Windows packages with CPack and checks them: the portable zip holds Vantrelle.exe,
# stripped, and the licence as Windows reads it (CR LF, a paragraph a line); the NSIS installer
# shows that licence, has its version information and a DPI-aware manifest, and run silently
# under Wine puts the program under Program Files with its uninstaller, two Start-menu shortcuts
# (Vantrelle, the program, and Vantrelle Explorer, the program with --explore) and no Start-menu
# folder, and an entry in Apps & features (its flags numbers, its size given, its folder and its
# silent uninstall named), and the installed program starts and ends with exit code 0, as does
# the explorer opened by its shortcut. While the program runs, the silent installer and the
# registered uninstall command with /S end with exit code 2 and leave the installation whole
# (the uninstall command so too while only the explorer runs); once it has ended, the uninstall
# takes all of it away before it returns 0. Needs the Wine prefix that tests/win32/wine-session.sh
# makes.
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
for tool in cpack makensis wine winepath unzip xdotool wmctrl strings python3; do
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

# The installer's licence page shows the project's licence, word for word, each paragraph one
# line for the page to wrap, every line ending in CR LF.
project=$(find "$work/packages" -name project.nsi | head -n 1)
licencePage=$(sed -n 's/.*MUI_PAGE_LICENSE "\(.*\)".*/\1/p' "$project" 2>/dev/null)
[ -n "$licencePage" ] || fail "the installer has no licence page."
licence=$(dirname "${BASH_SOURCE[0]}")/../../LICENSE
[ "$(tr -s ' \r\n' ' ' <"$licencePage")" = "$(tr -s ' \n' ' ' <"$licence")" ] ||
  fail "the installer's licence page shows $licencePage, not the project's licence."
[ "$(grep -c $'\r$' "$licencePage")" = "$(wc -l <"$licencePage")" ] ||
  fail "not every line of $licencePage ends in CR LF."
paragraphs=$(awk 'BEGIN { RS = "" } END { print NR }' "$licence")
[ "$(grep -c $'[^\r]\r$' "$licencePage")" = "$paragraphs" ] ||
  fail "$licencePage does not hold the licence's $paragraphs paragraphs one to a line."
# The setup program says what it is, in its version information, and is DPI aware.
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
[ -n "$version" ] || fail "no version in $build/CPackConfig.cmake."
for text in 'Vantrelle Setup' "$version"; do
  strings -el "$installer" | grep -qxF "$text" ||
    fail "the installer's version information lacks \"$text\"."
done
grep -aq '<dpiAware[^>]*>true</dpiAware>' "$installer" || fail "the installer is not DPI aware."

# The portable zip: the program, stripped, and its licence.
[ "$(unzip -Z1 "$archive" | sort | tr '\n' ' ')" = 'LICENSE.txt Vantrelle.exe ' ] ||
  fail "the zip holds $(unzip -Z1 "$archive" | tr '\n' ' ')."
unzip -q "$archive" -d "$work/portable"
cmp -s "$work/portable/LICENSE.txt" "$licencePage" ||
  fail "the zip's licence is not the one the installer shows."
x86_64-w64-mingw32-objdump -h "$work/portable/Vantrelle.exe" | grep -q '\.debug' &&
  fail "the zip's program is not stripped."

drive=$WINEPREFIX/drive_c
programFiles="$drive/Program Files/Vantrelle"
startMenu="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs"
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
# shortcutStarts NAME ARGUMENTS: the Start menu's NAME.lnk starts the installed program, in its
# folder, with ARGUMENTS.
shortcutStarts() {
  local link="$startMenu/$1.lnk" fields
  [ -f "$link" ] || fail "no Start-menu shortcut at $link."
  fields=$(python3 "$(dirname "${BASH_SOURCE[0]}")/read-shortcut.py" "$link") ||
    fail "$link cannot be read."
  [ "$fields" = "$(printf 'target=%s\narguments=%s\nworking-directory=%s' \
    "$installDir\Vantrelle.exe" "$2" "$installDir")" ] ||
    fail "the shortcut $1 starts what the program with '$2' does not:" $'\n'"$fields"
}
installDir=$(winepath -w "$programFiles")
shortcutStarts Vantrelle ''
shortcutStarts 'Vantrelle Explorer' --explore
[ ! -e "$startMenu/Vantrelle" ] || fail "the installer made a Start-menu folder."
wine reg query "$uninstallKey" >"$work/registry.txt" 2>&1 || fail "no entry in Apps & features."
tr -d '\r' <"$work/registry.txt" >"$work/registry-lf.txt"
for value in DisplayName UninstallString DisplayIcon DisplayVersion; do
  grep -q "$value" "$work/registry-lf.txt" || fail "the Apps & features entry has no $value."
done
grep -q 'DisplayIcon.*Vantrelle\.exe' "$work/registry-lf.txt" ||
  fail "the Apps & features entry does not show the program's icon."
grep -qxF "    InstallLocation    REG_SZ    $installDir" "$work/registry-lf.txt" ||
  fail "the Apps & features entry does not name the folder $installDir."
uninstallCommand=$(sed -n 's/^ *UninstallString *REG_SZ *//p' "$work/registry-lf.txt")
[ "$uninstallCommand" = "\"$installDir\\Uninstall.exe\"" ] ||
  fail "the uninstall command is $uninstallCommand."
grep -qxF "    QuietUninstallString    REG_SZ    $uninstallCommand /S" "$work/registry-lf.txt" ||
  fail "the Apps & features entry has no silent uninstall command."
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
# While it runs, the silent installer and the registered uninstall command with /S, as
# deployment tools run it, refuse with exit code 2 and leave everything as it was.
stillWhole() {
  [ -f "$programFiles/Vantrelle.exe" ] && [ -f "$programFiles/Uninstall.exe" ] &&
    wine reg query "$uninstallKey" >/dev/null 2>&1
}
wine "$installer" /S >"$work/install-running.log" 2>&1
refusedInstall=$?
((refusedInstall == 2)) ||
  { kill "$programPid"; fail "the silent install while the program ran ended with $refusedInstall."; }
stillWhole || { kill "$programPid"; fail "the refused install did not leave the installation whole."; }
wine "$programFiles/Uninstall.exe" /S >"$work/uninstall-running.log" 2>&1
refused=$?
((refused == 2)) ||
  { kill "$programPid"; fail "the silent uninstall while the program ran ended with $refused."; }
stillWhole || { kill "$programPid"; fail "the refused uninstall did not leave the installation whole."; }
wmctrl -i -c "$window"
desktopWaitFor 20 bash -c "! kill -0 $programPid 2>/dev/null" || { kill "$programPid"; fail "the installed program did not end."; }
wait "$programPid" || fail "the installed program ended with exit code $?."

# The explorer's shortcut, opened as the Start menu opens it, shows the explorer, whose close
# ends the program with exit code 0.
wine start /wait "$(winepath -w "$startMenu/Vantrelle Explorer.lnk")" >"$work/explorer.log" 2>&1 &
programPid=$!
findExplorer() {
  window=$(xdotool search --onlyvisible --name '^Vantrelle Explorer$' 2>/dev/null | head -n 1)
  [ -n "$window" ]
}
desktopWaitFor 30 findExplorer ||
  { kill "$programPid"; fail "the shortcut Vantrelle Explorer showed no explorer window."; }
# The explorer alone is the program running too: the uninstall refuses as before.
wine "$programFiles/Uninstall.exe" /S >"$work/uninstall-explorer.log" 2>&1
refusedByExplorer=$?
((refusedByExplorer == 2)) || {
  kill "$programPid"
  fail "the silent uninstall while the explorer ran ended with $refusedByExplorer."
}
stillWhole || {
  kill "$programPid"
  fail "the uninstall refused for the explorer did not leave the installation whole."
}
wmctrl -i -c "$window"
desktopWaitFor 20 bash -c "! kill -0 $programPid 2>/dev/null" ||
  { kill "$programPid"; fail "the explorer opened by its shortcut did not end."; }
wait "$programPid" || fail "the explorer opened by its shortcut ended with exit code $?."

wine "$programFiles/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 ||
  fail "the silent uninstall failed (log: $work/uninstall.log)."
# Uninstall.exe returns once the uninstaller has ended: everything is gone by then.
[ ! -e "$programFiles" ] || fail "left behind: $(find "$programFiles" | tr '\n' ' ')."
for shortcut in Vantrelle 'Vantrelle Explorer'; do
  [ ! -e "$startMenu/$shortcut.lnk" ] || fail "the Start-menu shortcut $shortcut is left behind."
done
wine reg query "$uninstallKey" >/dev/null 2>&1 && fail "the Apps & features entry is left behind."
wine reg query 'HKLM\Software\Vantrelle developers' >/dev/null 2>&1 &&
  fail "the installer's own registry key is left behind."
echo "Installed, run, refused to install and uninstall while running (exit codes" \
  "$refusedInstall and $refused), uninstalled: nothing left behind."
