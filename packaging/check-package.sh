#!/usr/bin/env bash
# Makes the Debian package as `cmake --build BUILD_DIR --target package` does, into a directory
# of its own, and reads it back with dpkg-deb: the maintainer named in the build, the font the
# window's look rests on as a dependency beside the libraries that dpkg-shlibdeps found, Qt's
# Wayland platform recommended, and the files that a desktop and Debian's policy ask for.
#
# Usage: check-package.sh BUILD_DIR WORK_DIR MAINTAINER (WORK_DIR is emptied first)
set -uo pipefail
export LC_ALL=C

build=$1
work=$2
maintainer=$3
rm -rf "$work"
mkdir -p "$work"

# shellcheck source=SCRIPTDIR/../tests/support/check-list.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/support/check-list.sh"

for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed."; exit 1; }
done
if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack could not make the package."
  exit 1
fi
packages=("$work"/vantrelle_*.deb)
[ -f "${packages[0]}" ] || { echo "FAIL: cpack made no vantrelle_*.deb in $work."; exit 1; }
deb=${packages[0]}

field() { dpkg-deb -f "$deb" "$1"; }
# A relation field as one alternative per line, versions left out.
relations() { field "$1" | tr ',' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//' | grep -v '^$'; }

[ "$(field Package)" = vantrelle ] || checkFail "the package is named '$(field Package)'."
[ "$(field Maintainer)" = "$maintainer" ] ||
  checkFail "the maintainer is '$(field Maintainer)' instead of '$maintainer'."
case $(field Maintainer) in
*example.* | *localhost* | *@invalid* | "") checkFail "the maintainer field is a placeholder." ;;
esac
relations Depends | grep -qx fonts-liberation ||
  checkFail "the package does not depend on fonts-liberation: $(field Depends)"
relations Depends | grep -q '^libqt6widgets6' ||
  checkFail "the libraries that the programs link to are missing from Depends: $(field Depends)"
relations Recommends | grep -qx qt6-wayland ||
  checkFail "the package does not recommend qt6-wayland: '$(field Recommends)'"

dpkg-deb -c "$deb" | awk '{ print $NF }' | sed 's|^\./||' >"$work/contents"
for file in usr/bin/Vantrelle usr/bin/vantrelle-render usr/share/doc/vantrelle/copyright \
  usr/share/man/man1/vantrelle-render.1.gz usr/share/man/man1/Vantrelle.1.gz \
  usr/share/applications/vantrelle.desktop usr/share/applications/vantrelle-explorer.desktop \
  usr/share/icons/hicolor/32x32/apps/vantrelle.png \
  usr/share/icons/hicolor/scalable/apps/vantrelle.svg; do
  grep -qx "$file" "$work/contents" || checkFail "the package lacks $file."
done
grep -q '^usr/share/metainfo/.*\.metainfo\.xml$' "$work/contents" ||
  checkFail "the package has no AppStream description in usr/share/metainfo."

# The files as the package holds them: the copyright file is plain text, the man page is one
# that man can read.
dpkg-deb -x "$deb" "$work/root"
head -n 1 "$work/root/usr/share/doc/vantrelle/copyright" | grep -q '^Format: ' ||
  checkFail "the package's copyright file is not in the machine-readable format."
zcat "$work/root/usr/share/man/man1/vantrelle-render.1.gz" | grep -q '^\.TH VANTRELLE-RENDER 1 ' ||
  checkFail "the package's vantrelle-render.1.gz is not a section 1 page of vantrelle-render."

[ -f "$work/root/usr/share/doc/vantrelle/changelog.gz" ] ||
  checkFail "the package has no changelog.gz."

# The man pages, the AppStream entry and the changelog give the release the same day.
released=$(zcat "$work/root/usr/share/doc/vantrelle/changelog.gz" |
  sed -n 's/^ -- .*>  \(.*\)$/\1/p' | head -n 1)
released=$(date -u -d "$released" +%F 2>/dev/null)
for page in Vantrelle vantrelle-render; do
  day=$(zcat "$work/root/usr/share/man/man1/$page.1.gz" | sed -n 's/^\.TH [^ ]* 1 \([^ ]*\) .*/\1/p')
  [ -n "$released" ] && [ "$day" = "$released" ] ||
    checkFail "$page.1 is dated '$day', the changelog '$released'."
done
grep -q "<release version=\"[^\"]*\" date=\"$released\"/>" \
  "$work"/root/usr/share/metainfo/*.metainfo.xml ||
  checkFail "the AppStream entry's release is not dated '$released' as the changelog."

# Debian's own checker, at its most demanding, finds neither an error nor a warning.
if command -v lintian >/dev/null; then
  lintian --pedantic --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
  if grep -E '^(E|W): ' "$work/lintian.log"; then
    checkFail "lintian --pedantic reports errors or warnings."
  fi
else
  checkFail "lintian is not installed."
fi

checkFinish "package check(s) failed; the package is $deb."
echo "$(basename "$deb"): maintainer, dependencies and files as they should be."
