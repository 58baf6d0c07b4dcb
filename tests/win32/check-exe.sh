#!/usr/bin/env bash
# Reads Vantrelle.exe back and fails for each property the Windows build asks for that it lacks:
# a window program (no console); the PE hardening (a relocatable image with high-entropy ASLR,
# DEP, the stack protector, fortified calls, the last two also in every compile command); no
# DLL beyond Windows' own; at most 2 MiB once stripped; and its resources: MAINICON in the
# sizes Windows asks for, its 32 x 32 image the program's XPM in 16 colours, the version
# information with the publisher and copyright, and a manifest with per-monitor DPI awareness,
# common controls 6 and the program's name and version.
#
# Usage: check-exe.sh EXE COMPILE_COMMANDS_JSON VERSION WORK_DIR ICON_XPM
set -uo pipefail
export LC_ALL=C
exe=$1 compileCommands=$2 version=$3 work=$4 iconXpm=$5
mkdir -p "$work"
# shellcheck source=SCRIPTDIR/../support/check-list.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/check-list.sh"
fail() { checkFail "$@"; }
for tool in x86_64-w64-mingw32-objdump x86_64-w64-mingw32-nm x86_64-w64-mingw32-strip wrestool \
  icotool compare identify iconv; do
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
allowed='^(kernel32|user32|gdi32|comctl32|comdlg32|advapi32|msvcrt|shell32|ole32|oleacc|oleaut32|uxtheme)\.dll$'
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
expectedIcons="--icon --index=1 --width=16 --height=16 --bit-depth=32 --palette-size=0
--icon --index=2 --width=24 --height=24 --bit-depth=32 --palette-size=0
--icon --index=3 --width=32 --height=32 --bit-depth=4 --palette-size=16
--icon --index=4 --width=48 --height=48 --bit-depth=32 --palette-size=0
--icon --index=5 --width=256 --height=256 --bit-depth=32 --palette-size=0"
[ "$icons" = "$expectedIcons" ] ||
  fail "MAINICON is not the 16, 24, 48 and 256 images in full colour and the 32 one in 16:" \
    "'$icons'."
# The 32 x 32 image is the program's own XPM, pixel for pixel.
if icotool -x --width=32 -o "$work/MAINICON-32.png" "$work/MAINICON.ico" 2>/dev/null; then
  differing=$(compare -metric AE "$work/MAINICON-32.png" "$iconXpm" null: 2>&1)
  [ "$differing" = 0 ] || fail "the 32 x 32 icon is not the program's XPM ($differing pixels differ)."
else
  fail "the 32 x 32 icon could not be read back."
fi
# Every size shows the icon: no image is empty or one colour.
for size in 16 24 48 256; do
  icotool -x --width=$size -o "$work/MAINICON-$size.png" "$work/MAINICON.ico" 2>/dev/null
  [ "$(identify -format %k "$work/MAINICON-$size.png" 2>/dev/null || echo 0)" -gt 8 ] ||
    fail "the $size x $size icon is missing or shows nothing."
done

# The version information that Explorer shows names the publisher and the copyright.
wrestool -x --type=16 --raw -o "$work/version.bin" "$exe" 2>/dev/null
versionText=$(iconv -f UTF-16LE -t UTF-8 "$work/version.bin" 2>/dev/null | tr '\0' '\n')
for field in CompanyName LegalCopyright FileDescription ProductVersion; do
  grep -q "$field" <<<"$versionText" || fail "the version information has no $field."
done
grep -q "Copyright (c) [0-9]* the Vantrelle developers" <<<"$versionText" ||
  fail "the version information's copyright is not the licence's."

rm -f "$work/manifest.xml"
wrestool -x --type=24 --name=1 --raw -o "$work/manifest.xml" "$exe" 2>/dev/null
[ -s "$work/manifest.xml" ] || { fail "no manifest."; : >"$work/manifest.xml"; }
for needle in 'PerMonitorV2' 'true/pm' 'name="Microsoft.Windows.Common-Controls" version="6.0.0.0"' \
  "name=\"Vantrelle\" version=\"$version.0\""; do
  tr -s ' \n' ' ' <"$work/manifest.xml" | grep -qF "$needle" || fail "the manifest lacks $needle."
done

checkFinish "check(s) of Vantrelle.exe failed."
echo "Vantrelle.exe: a hardened window program with Windows' DLLs only, its icon and manifest."
