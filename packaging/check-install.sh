#!/usr/bin/env bash
# Installs the build into a fresh staging root, as a package build does, and checks what a
# desktop needs from it: the two executables and nothing else in bin, two menu entries, the
# window's and the explorer's, that validate and start an installed program (the explorer's with
# --explore) with the installed icon, that icon as a 32 x 32
# PNG with the very pixels of the XPM built into the program and as a scalable drawing that
# looks like it, an AppStream description that validates against the installed tree and
# launches both entries, man pages
# that format without a warning, and the licence in Debian's machine-readable copyright format.
#
# Usage: check-install.sh BUILD_DIR WORK_DIR APPSTREAM_ID (WORK_DIR is emptied first)
set -uo pipefail
export LC_ALL=C

build=$1
work=$2
appstreamId=$3
sourceDir=$(cd "$(dirname "$0")/.." && pwd)
root=$work/root
rm -rf "$work"
mkdir -p "$work"

# shellcheck source=SCRIPTDIR/../tests/support/check-list.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/check-list.sh"

if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install failed."
  exit 1
fi

desktop=usr/share/applications/vantrelle.desktop
explorerDesktop=usr/share/applications/vantrelle-explorer.desktop
icon=usr/share/icons/hicolor/32x32/apps/vantrelle.png
scalableIcon=usr/share/icons/hicolor/scalable/apps/vantrelle.svg
metainfo=usr/share/metainfo/$appstreamId.metainfo.xml
copyright=usr/share/doc/vantrelle/copyright
changelog=usr/share/doc/vantrelle/changelog.gz
manPages=(usr/share/man/man1/Vantrelle.1.gz usr/share/man/man1/vantrelle-render.1.gz)
expected=$(printf '%s\n' usr/bin/Vantrelle usr/bin/vantrelle-render "$desktop" \
  "$explorerDesktop" "$icon" "$scalableIcon" "$metainfo" "$copyright" "$changelog" \
  "${manPages[@]}" | sort)
installed=$(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort)
if [ "$installed" != "$expected" ]; then
  checkFail "the installed files differ from the expected ones (< expected, > installed):"
  diff <(echo "$expected") <(echo "$installed") | grep '^[<>]'
fi
for program in usr/bin/Vantrelle usr/bin/vantrelle-render; do
  [ -x "$root/$program" ] || checkFail "$program is not an executable."
done

# checkEntry FILE NAME EXEC: the menu entry FILE validates, is called NAME, starts EXEC, whose
# program is installed in usr/bin, and shows the installed icon.
checkEntry() {
  local file=$1 name=$2 command=$3
  [ -f "$root/$file" ] || return
  desktop-file-validate "$root/$file" || checkFail "$file does not validate."
  entry() { sed -n "s/^$1=//p" "$root/$file"; }
  [ "$(entry Name)" = "$name" ] || checkFail "$file is called '$(entry Name)', want '$name'."
  [ "$(entry Exec)" = "$command" ] || checkFail "$file starts '$(entry Exec)', want '$command'."
  [ -x "$root/usr/bin/${command%% *}" ] ||
    checkFail "$file starts '${command%% *}', which is not installed in usr/bin."
  [ "$(entry Icon)" = "$(basename "$icon" .png)" ] ||
    checkFail "$file names icon '$(entry Icon)', but the installed icon is $(basename "$icon")."
}
checkEntry "$desktop" Vantrelle Vantrelle
checkEntry "$explorerDesktop" 'Vantrelle Explorer' 'Vantrelle --explore'

if [ -f "$root/$icon" ]; then
  # A PNG starts with its eight-byte signature and then the IHDR chunk, whose first two fields
  # are the width and the height as big-endian 32-bit numbers.
  signature=$(od -An -tx1 -N8 "$root/$icon" | tr -d ' \n')
  [ "$signature" = 89504e470d0a1a0a ] || checkFail "$icon is not a PNG (signature $signature)."
  size=$(od -An -tu1 -j16 -N8 "$root/$icon" |
    awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
  [ "$size" = 32x32 ] || checkFail "$icon is $size, want 32x32."
  # ImageMagick decodes both files on its own, so a fault in our converter cannot hide itself.
  if command -v convert >/dev/null; then
    cmp -s <(convert "$sourceDir/program/MAINICON.xpm" rgba:-) <(convert "$root/$icon" rgba:-) ||
      checkFail "$icon does not have the pixels of program/MAINICON.xpm."
  else
    checkFail "ImageMagick's convert is not installed, so the icon's pixels cannot be compared."
  fi
fi

if [ -f "$root/$scalableIcon" ]; then
  # Drawn at 32 x 32 and seen from a little way off (8 x 8 averages on a grey ground), the
  # drawing must look like the image: a plain disc of the petals' yellow or the seeds' brown, or
  # an empty icon, lies at least twice as far from it.
  if command -v rsvg-convert >/dev/null && command -v convert >/dev/null; then
    seenFromAfar() { convert "$1" -background '#808080' -flatten -filter box -resize 8x8 "$2"; }
    rsvg-convert -w 32 -h 32 "$root/$scalableIcon" -o "$work/scalable-32.png" ||
      checkFail "$scalableIcon cannot be drawn."
    rsvg-convert -w 512 -h 512 "$root/$scalableIcon" -o "$work/scalable-512.png" ||
      checkFail "$scalableIcon cannot be drawn at 512 x 512."
    seenFromAfar "$sourceDir/program/MAINICON.xpm" "$work/image-8.png"
    seenFromAfar "$work/scalable-32.png" "$work/scalable-8.png"
    distance=$(compare -metric RMSE "$work/image-8.png" "$work/scalable-8.png" null: 2>&1 |
      sed -n 's/.*(\(.*\)).*/\1/p')
    awk -v d="$distance" 'BEGIN { exit !(d != "" && d < 0.15) }' ||
      checkFail "$scalableIcon drawn at 32 x 32 does not look like the program's icon" \
        "(distance ${distance:-unknown}, want below 0.15; $work/scalable-32.png)."
  else
    checkFail "rsvg-convert or ImageMagick is not installed, so the scalable icon cannot be" \
      "checked."
  fi
fi

if [ -f "$root/$metainfo" ]; then
  # Validated against the installed tree: the menu entry it launches and the icon it names
  # must be there too. Every hint but the pedantic ones counts.
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate-tree --no-net --strict --explain "$root" >"$work/appstream.log" 2>&1 ||
      { cat "$work/appstream.log"; checkFail "the AppStream description does not validate."; }
    for element in description screenshot content_rating launchable; do
      grep -q "<$element[ >/]" "$root/$metainfo" || checkFail "$metainfo has no <$element>."
    done
    # A software centre starts the program from either menu entry.
    for entryFile in "$desktop" "$explorerDesktop"; do
      grep -qF "<launchable type=\"desktop-id\">$(basename "$entryFile")</launchable>" \
        "$root/$metainfo" || checkFail "$metainfo does not launch $(basename "$entryFile")."
    done
  else
    checkFail "appstreamcli is not installed, so the AppStream description cannot be checked."
  fi
fi

for page in "${manPages[@]}"; do
  [ -f "$root/$page" ] || continue
  gzip -t "$root/$page" || checkFail "$page is not a whole gzip file."
  # groff's warnings of every kind go to the log; a page without any formats cleanly.
  if ! zcat "$root/$page" | groff -man -ww -z -Tutf8 >"$work/man.log" 2>&1 || [ -s "$work/man.log" ]
  then
    cat "$work/man.log"
    checkFail "$page does not format cleanly."
  fi
done

if [ -f "$root/$copyright" ]; then
  # Debian's machine-readable format: its header, one stanza for all files under the licence
  # that LICENSE gives, whose terms follow word for word.
  head -n 1 "$root/$copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    checkFail "$copyright does not begin with the copyright format's header."
  grep -qx 'Files: \*' "$root/$copyright" || checkFail "$copyright has no stanza for all files."
  grep -qx 'License: Expat' "$root/$copyright" || checkFail "$copyright does not name the licence."
  grep -qx 'Copyright: .*the Vantrelle developers' "$root/$copyright" ||
    checkFail "$copyright does not name the copyright holders."
  cmp -s <(sed -n '/Permission is hereby granted/,$p' "$sourceDir/LICENSE") \
    <(sed -n '/Permission is hereby granted/,$p' "$root/$copyright" | sed 's/^ //; s/^\.$//') ||
    checkFail "the licence terms in $copyright are not those of LICENSE."
fi

checkFinish "install check(s) failed."
echo "The install into $root has its eleven files, two valid menu entries, AppStream"
echo "description and man pages, the program's icon in both forms and the licence."
