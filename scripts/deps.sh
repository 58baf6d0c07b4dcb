#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
# Sourced by run.sh and test.sh; uses sudo when not run as root.
set -euo pipefail

VANTRELLE_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev libpng-dev libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev
  fonts-liberation fonts-dejavu-core
  xvfb xauth openbox xdotool wmctrl x11-utils x11-apps imagemagick dbus-daemon
  weston qt6-wayland qt6ct
  desktop-file-utils appstream librsvg2-bin groff-base dpkg-dev binutils strace valgrind
  libx11-dev libxtst-dev clang-tidy zlib1g-dev hyperfine
  nlohmann-json3-dev libgif-dev lintian at-spi2-core python3-pyatspi libmpfr-dev
)

vantrelle_install_missing() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

vantrelle_install_missing "${VANTRELLE_PACKAGES[@]}"
