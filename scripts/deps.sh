#!/usr/bin/env bash
# Installs the Debian packages that a command needs, when any is missing, and defines
# vantrelle_install_missing for the other deps-*.sh scripts. Uses sudo when not run as root.
#
# Usage: deps.sh [run|test|functions]
#   run        what building and starting the program needs (run.sh)
#   test       that and what every test of the Linux build needs (test.sh; the default)
#   functions  installs nothing
set -euo pipefail

# The compiler and the build tools, which every build needs.
VANTRELLE_BUILD_TOOLS=(g++ cmake ninja-build pkg-config)
# The libraries the program and the renderer link to, and the face the window is laid out for.
VANTRELLE_RUN_PACKAGES=(
  "${VANTRELLE_BUILD_TOOLS[@]}"
  qt6-base-dev libpng-dev zlib1g-dev libgif-dev nlohmann-json3-dev fonts-liberation
)
# The tests' and the benchmarks' libraries, servers and checkers.
VANTRELLE_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev fonts-dejavu-core
  xvfb xauth openbox xdotool wmctrl x11-utils x11-apps imagemagick dbus-daemon
  weston qt6-wayland qt6ct
  desktop-file-utils appstream librsvg2-bin groff-base dpkg-dev binutils strace valgrind
  libx11-dev libxtst-dev clang-tidy hyperfine lintian at-spi2-core python3-pyatspi libmpfr-dev
)

# vantrelle_install_missing PACKAGE...: installs those not installed yet. Another apt may be
# running (an update in the background, another install): apt-get waits for its lock.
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
  local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

case ${1:-test} in
  run) vantrelle_install_missing "${VANTRELLE_RUN_PACKAGES[@]}" ;;
  test) vantrelle_install_missing "${VANTRELLE_RUN_PACKAGES[@]}" "${VANTRELLE_TEST_PACKAGES[@]}" ;;
  functions) ;;
  *)
    echo "deps.sh: unknown command '$1' (run, test or functions)" >&2
    return 2 2>/dev/null || exit 2
    ;;
esac
