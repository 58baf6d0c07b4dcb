#!/usr/bin/env bash
# Installs the Debian packages that the Windows build and its tests need, when any is missing:
# the mingw-w64 cross compiler (posix thread model), GoogleTest's sources, Wine with its fonts,
# NSIS for the installer, zip for the portable archive and icoutils for the icon, and with
# deps.sh everything the Linux build needs (the icon's images are made with ImageMagick and
# librsvg's rsvg-convert). Sourced by test.sh after deps.sh; can also be run by itself.
set -euo pipefail
declare -F vantrelle_install_missing >/dev/null ||
  source "$(dirname "${BASH_SOURCE[0]}")/deps.sh" test

VANTRELLE_WINDOWS_PACKAGES=(
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 googletest
  libz-mingw-w64-dev
  wine wine64 fonts-wine
  nsis zip unzip icoutils
)

vantrelle_install_missing "${VANTRELLE_WINDOWS_PACKAGES[@]}"
