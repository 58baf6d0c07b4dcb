#!/usr/bin/env bash
# Installs or prepares what the cross-build for one Debian architecture needs: Debian's cross
# compiler and qemu's user-mode emulator on this machine, and a root of that architecture's
# libraries (Qt with its platform plugins, libpng, giflib, GoogleTest and what they need) in
# sysroots/ARCH, which cmake/toolchains/<triplet>.cmake builds against and qemu runs from
# (sysroots/ARCH/run-under-qemu PROGRAM ARGUMENTS...).
#
# The root is unpacked from the architecture's own packages, downloaded by an apt that knows that
# architecture alone: a multiarch install beside this machine's packages would need each library
# at the very version installed here, which an architecture whose index lags the others' (s390x,
# often) cannot give, and it would change this machine's own packages. The root also holds the
# packages' dpkg records, so that dpkg-shlibdeps can name the dependencies of the .deb.
# Prepared once; run again after a change of the package list below, or with
# VANTRELLE_SYSROOT_REFRESH=1 for the archive's newest versions.
#
# Usage: deps-arch.sh ARCH   (arm64, armhf, i386, ppc64el, s390x)
# Sourced by test-arch.sh; can also be run by itself. Uses sudo when not run as root.
set -euo pipefail
declare -F vantrelle_install_missing >/dev/null ||
  source "$(dirname "${BASH_SOURCE[0]}")/deps.sh" functions

VANTRELLE_ARCH=${1:?Usage: deps-arch.sh ARCH (arm64, armhf, i386, ppc64el, s390x)}
case $VANTRELLE_ARCH in
  arm64) VANTRELLE_ARCH_TRIPLET=aarch64-linux-gnu VANTRELLE_ARCH_QEMU=qemu-aarch64 ;;
  armhf) VANTRELLE_ARCH_TRIPLET=arm-linux-gnueabihf VANTRELLE_ARCH_QEMU=qemu-arm ;;
  i386)
    VANTRELLE_ARCH_TRIPLET=i686-linux-gnu VANTRELLE_ARCH_QEMU=qemu-i386
    VANTRELLE_ARCH_MULTIARCH=i386-linux-gnu
    ;;
  ppc64el) VANTRELLE_ARCH_TRIPLET=powerpc64le-linux-gnu VANTRELLE_ARCH_QEMU=qemu-ppc64le ;;
  s390x) VANTRELLE_ARCH_TRIPLET=s390x-linux-gnu VANTRELLE_ARCH_QEMU=qemu-s390x ;;
  *)
    echo "deps-arch.sh: unknown architecture '$VANTRELLE_ARCH'" \
      "(arm64, armhf, i386, ppc64el or s390x)" >&2
    exit 2
    ;;
esac
VANTRELLE_ARCH_MULTIARCH=${VANTRELLE_ARCH_MULTIARCH:-$VANTRELLE_ARCH_TRIPLET}

# On this machine: the compiler, the emulator, the build tools and, for the .deb, dpkg-dev.
vantrelle_install_missing "${VANTRELLE_BUILD_TOOLS[@]}" qt6-base-dev-tools dpkg-dev \
  "g++-$VANTRELLE_ARCH_TRIPLET" qemu-user

# In the root: what the build links to and what its tests start.
VANTRELLE_ARCH_PACKAGES=(
  qt6-base-dev qt6-qpa-plugins libpng-dev libgif-dev zlib1g-dev libgtest-dev nlohmann-json3-dev
  libstdc++6
)

VANTRELLE_SYSROOT=$(realpath -m "$(dirname "${BASH_SOURCE[0]}")/../sysroots/$VANTRELLE_ARCH")
export VANTRELLE_SYSROOT

# vantrelle_prepare_sysroot: downloads the packages and unpacks them into the root, unless the
# root was made from this very list.
vantrelle_prepare_sysroot() {
  local root=$VANTRELLE_SYSROOT arch=$VANTRELLE_ARCH
  local state=$root.apt stamp=$root/.vantrelle-packages
  local wanted="${VANTRELLE_ARCH_PACKAGES[*]}"
  if [ "${VANTRELLE_SYSROOT_REFRESH:-0}" != 1 ] && [ -f "$stamp" ] &&
    [ "$(cat "$stamp")" = "$wanted" ]; then
    return 0
  fi
  echo "Preparing the $arch root in $root"
  rm -rf "$root" "$state"
  mkdir -p "$state/lists/partial" "$state/cache/archives/partial" "$root/var/lib/dpkg/info"
  : >"$state/status"
  # This machine's sources, keys and proxy; everything else the root's own.
  cat >"$state/apt.conf" <<EOF
APT::Architecture "$arch";
APT::Architectures { "$arch"; };
Dir::State "$state/";
Dir::State::Lists "$state/lists/";
Dir::State::status "$state/status";
Dir::Cache "$state/cache/";
Dir::Cache::archives "$state/cache/archives/";
Debug::NoLocking "true";
APT::Install-Recommends "false";
EOF
  APT_CONFIG=$state/apt.conf apt-get update -qq
  APT_CONFIG=$state/apt.conf apt-get install -y -qq --download-only "${VANTRELLE_ARCH_PACKAGES[@]}"

  local deb package
  : >"$root/var/lib/dpkg/status"
  for deb in "$state/cache/archives"/*.deb; do
    dpkg-deb -x "$deb" "$root"
    # dpkg names the records of a package that may be installed for several architectures at
    # once by package and architecture, those of any other by package alone.
    package=$(dpkg-deb -f "$deb" Package)
    [ "$(dpkg-deb -f "$deb" Multi-Arch)" != same ] || package=$package:$arch
    # The records dpkg-query --search and dpkg-shlibdeps read: which package holds each file
    # (as a path inside the root, where the build finds it), and its shlibs and symbols files.
    dpkg-deb -c "$deb" | awk -v root="$root" '{ path = $6; sub(/^\./, "", path);
      if (path != "/") { sub(/\/$/, "", path); print root path } }' \
      >"$root/var/lib/dpkg/info/$package.list"
    dpkg-deb --ctrl-tarfile "$deb" |
      tar -x -C "$root/var/lib/dpkg/info" --transform "s|^\./|$package.|" \
        --wildcards './shlibs' './symbols' 2>/dev/null || true
    {
      dpkg-deb -f "$deb" | sed '/^Package:/a Status: install ok installed'
      echo
    } >>"$root/var/lib/dpkg/status"
  done
  : >"$root/var/lib/dpkg/available"
  echo 1 >"$root/var/lib/dpkg/info/format"
  # The fonts and their configuration are this machine's, as the window's layout expects
  # (Liberation Sans): without the root's own, qemu falls through to them.
  rm -rf "$root/etc/fonts" "$root/usr/share/fonts"
  # Absolute symbolic links point into the root, as they would on that machine.
  local link target
  while IFS= read -r -d '' link; do
    target=$(readlink "$link")
    ln -sfn "$(realpath -m --relative-to="$(dirname "$link")" "$root$target")" "$link"
  done < <(find "$root" -type l -lname '/*' -print0)
  rm -rf "$state/cache/archives"
  echo "$wanted" >"$stamp"
}

vantrelle_prepare_sysroot
# The one word that runs a program of that architecture here, for CTest and the tests that
# start the renderer or the window themselves. Qt is told where its plugins are: qemu-aarch64
# does not show Qt's look-up of its plugin folder the root's one, as the other emulators do.
cat >"$VANTRELLE_SYSROOT/run-under-qemu" <<EOF
#!/bin/sh
# Runs a $VANTRELLE_ARCH program under qemu, its loader, libraries and plugins taken from this root.
root=\$(cd "\$(dirname "\$0")" && pwd)
export QT_PLUGIN_PATH="\${QT_PLUGIN_PATH:-\$root/usr/lib/$VANTRELLE_ARCH_MULTIARCH/qt6/plugins}"
exec $VANTRELLE_ARCH_QEMU -L "\$root" "\$@"
EOF
chmod +x "$VANTRELLE_SYSROOT/run-under-qemu"
