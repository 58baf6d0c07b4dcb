#!/usr/bin/env bash
# Reads Vantrelle.exe back and fails for each property the Windows build asks for that it lacks:
# a window program (no console); the PE hardening (a relocatable image with high-entropy ASLR,
# DEP, the stack protector, fortified calls, the last two also in every compile command); no
# DLL beyond Windows' own; at most 2 MiB once stripped; and its resources: MAINICON as one
# 32 x 32 image in 16 colours, and a manifest with per-monitor DPI awareness, common controls 6
# and the program's name and version.
#
# Usage: check-exe.sh EXE COMPILE_COMMANDS_JSON VERSION WORK_DIR
set -uo pipefail
export LC_ALL=C
exe=$1 compileCommands=$2 version=$3 work=$4
mkdir -p "$work"
# shellcheck source=SCRIPTDIR/../support/check-list.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/check-list.sh"
fail() { checkFail "$@"; }
for tool in x86_64-w64-mingw32-objdump x86_64-w64-mingw32-nm x86_64-w64-mingw32-strip wrestool \
  icotool; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed."; exit 1; }
done

headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not a window program (subsystem 2)."
for flag in HIGH_ENTROPY_VA DYNAMIC_BASE NX_COMPAT; do
  grep -q "$flag" <<<"$headers" || fail "DllCharacteristics lacks $flag."
done
x86_64-w64-mingw32-objdump -h "$exe" | grep -q '\.reloc' ||
  fail "no relocations, so ASLR cannot move the image."

# Windows' own DLLs; anything else would have to be shipped beside the program.
allowed='^(kernel32|user32|gdi32|comctl32|advapi32|msvcrt|shell32|ole32|uxtheme)\.dll$'
while read -r dll; do
  [[ ${dll,,} =~ $allowed ]] || fail "imports $dll, which is not part of Windows."
done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
grep -q 'DLL Name:' <<<"$headers" || fail "no import table found."

symbols=$(x86_64-w64-mingw32-nm "$exe")
grep -q ' __stack_chk_fail$' <<<"$symbols" || fail "no stack protector (__stack_chk_fail)."
grep -q ' __chk_fail$' <<<"$symbols" || fail "no fortified calls (__chk_fail)."
projectCommands=$(grep '"command"' "$compileCommands" | grep -v -e googletest -e windres)
[ -n "$projectCommands" ] || fail "no compile commands in $compileCommands."
grep -v -- '-fstack-protector-strong' <<<"$projectCommands" | grep -q . &&
  fail "a source is compiled without -fstack-protector-strong."
grep -v -- '-D_FORTIFY_SOURCE=2' <<<"$projectCommands" | grep -q . &&
  fail "a source is compiled without -D_FORTIFY_SOURCE=2."

x86_64-w64-mingw32-strip -o "$work/stripped.exe" "$exe"
size=$(stat -c %s "$work/stripped.exe")
((size <= 2 * 1024 * 1024)) || fail "stripped, the program is $size bytes, more than 2 MiB."
echo "Stripped size: $size bytes."

wrestool -x --type=14 --name=MAINICON --raw -o "$work/group.bin" "$exe" 2>/dev/null ||
  fail "no MAINICON icon group."
wrestool -x --type=14 --name=MAINICON -o "$work/MAINICON.ico" "$exe" 2>/dev/null
icons=$(icotool -l "$work/MAINICON.ico" 2>/dev/null)
[ "$icons" = "--icon --index=1 --width=32 --height=32 --bit-depth=4 --palette-size=16" ] ||
  fail "MAINICON is not one 32 x 32 image in 16 colours: '$icons'."

rm -f "$work/manifest.xml"
wrestool -x --type=24 --name=1 --raw -o "$work/manifest.xml" "$exe" 2>/dev/null
[ -s "$work/manifest.xml" ] || { fail "no manifest."; : >"$work/manifest.xml"; }
for needle in 'PerMonitorV2' 'true/pm' 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
  "name=\"Vantrelle\" version=\"$version.0\""; do
  tr -s ' \n' ' ' <"$work/manifest.xml" | grep -qF "$needle" || fail "the manifest lacks $needle."
done

checkFinish "check(s) of Vantrelle.exe failed."
echo "Vantrelle.exe: a hardened window program with Windows' DLLs only, its icon and manifest."
