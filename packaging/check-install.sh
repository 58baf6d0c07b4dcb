#!/usr/bin/env bash
# Installs the build into a fresh staging root, as a package build does, and checks what a
# desktop needs from it: the two executables and nothing else in bin, a menu entry that
# validates and names an installed program and the installed icon, and that icon as a 32 x 32
# PNG with the very pixels of the XPM built into the program.
#
# Usage: check-install.sh BUILD_DIR WORK_DIR (WORK_DIR is emptied first)
set -uo pipefail
export LC_ALL=C

build=$1
work=$2
sourceDir=$(cd "$(dirname "$0")/.." && pwd)
root=$work/root
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install failed."
  exit 1
fi

desktop=usr/share/applications/vantrelle.desktop
icon=usr/share/icons/hicolor/32x32/apps/vantrelle.png
expected=$(printf '%s\n' usr/bin/Vantrelle usr/bin/vantrelle-render "$desktop" "$icon" | sort)
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$installed" != "$expected" ]; then
  fail "the installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$expected") <(echo "$installed") | grep '^[<>]'
fi
for program in usr/bin/Vantrelle usr/bin/vantrelle-render; do
  [ -x "$root/$program" ] || fail "$program is not an executable."
done

if [ -f "$root/$desktop" ]; then
  desktop-file-validate "$root/$desktop" || fail "$desktop does not validate."
  entry() { sed -n "s/^$1=//p" "$root/$desktop"; }
  exec=$(entry Exec)
  [ -x "$root/usr/bin/${exec%% *}" ] ||
    fail "$desktop starts '${exec%% *}', which is not installed in usr/bin."
  [ "$(entry Icon)" = "$(basename "$icon" .png)" ] ||
    fail "$desktop names icon '$(entry Icon)', but the installed icon is $(basename "$icon")."
fi

if [ -f "$root/$icon" ]; then
  # A PNG starts with its eight-byte signature and then the IHDR chunk, whose first two fields
  # are the width and the height as big-endian 32-bit numbers.
  signature=$(od -An -tx1 -N8 "$root/$icon" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || fail "$icon is not a PNG (signature $signature)."
  size=$(od -An -tu1 -j16 -N8 "$root/$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$size" = 32x32 ] || fail "$icon is $size, want 32x32."
  # ImageMagick decodes both files on its own, so a fault in our converter cannot hide itself.
  if command -v convert >/dev/null; then
    cmp -s <(convert "$sourceDir/program/MAINICON.xpm" rgba:-) <(convert "$root/$icon" rgba:-) ||
      fail "$icon does not have the pixels of program/MAINICON.xpm."
  else
    fail "ImageMagick's convert is not installed, so the icon's pixels cannot be compared."
  fi
fi

if ((failures > 0)); then
  echo "$failures install check(s) failed."
  exit 1
fi
echo "The install into $root has the four files, a valid menu entry and the program's icon."
