#!/usr/bin/env bash
# Installs what the aarch64 build and its tests need, when any of it is missing: Debian's cross
# compiler, qemu's user-mode emulator that runs the arm64 programs here, and Qt (with its
# platform plugins), libpng and GoogleTest for arm64 through multiarch, beside the amd64 ones.
# Debian keeps a library's packages of both architectures at one version, so the first install
# also brings some amd64 packages up to the versions of their arm64 twins. Sourced by
# test-arm64.sh after deps.sh; can also be run by itself. Uses sudo when not run as root.
set -euo pipefail
declare -F vantrelle_install_missing >/dev/null || source "$(dirname "${BASH_SOURCE[0]}")/deps.sh"

VANTRELLE_ARM64_PACKAGES=(
  g++-aarch64-linux-gnu qemu-user
  qt6-base-dev:arm64 qt6-qpa-plugins:arm64 libpng-dev:arm64 libgtest-dev:arm64
)

if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  if [ "$(id -u)" -ne 0 ]; then sudo dpkg --add-architecture arm64; else dpkg --add-architecture arm64; fi
fi
vantrelle_install_missing "${VANTRELLE_ARM64_PACKAGES[@]}"
