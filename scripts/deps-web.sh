#!/usr/bin/env bash
# Installs the Debian packages that the browser build and its tests need, when any is
# missing: CMake and Ninja, emscripten (which brings its own clang, binaryen and prebuilt system
# libraries, so the build fetches nothing), Liberation Sans 2 and woff2 for the font the page
# carries, GoogleTest's sources for the behaviour suite's page, and the three browser engines of
# the tests with their remote controls: Chromium with its WebDriver, Firefox ESR (driven through
# its own Marionette), WebKit's WebDriver with its MiniBrowser, Selenium, and an X server for
# the MiniBrowser; brotli and rsvg-convert for the site's compressed files and icons, fontTools
# for the page's faces (the regular one kept to the characters the pages show, the memo's
# narrower one). The web's checkers that the tests run come from npm (tests/web/checkers/),
# and the Nu HTML checker needs Java: Node with npm, and a Java runtime, are installed from
# Debian where the machine has none. The Linux build that the tests compare
# with is built with what deps.sh installs (test-web.sh). Can also be run by itself.
set -euo pipefail
declare -F vantrelle_install_missing >/dev/null ||
  source "$(dirname "${BASH_SOURCE[0]}")/deps.sh" functions

VANTRELLE_WEB_PACKAGES=(
  cmake ninja-build emscripten fonts-liberation2 woff2
  googletest chromium chromium-driver firefox-esr webkit2gtk-driver python3-selenium xvfb
  brotli librsvg2-bin python3-fonttools
)
command -v java >/dev/null || VANTRELLE_WEB_PACKAGES+=(default-jre-headless)
command -v npm >/dev/null || VANTRELLE_WEB_PACKAGES+=(nodejs npm)

vantrelle_install_missing "${VANTRELLE_WEB_PACKAGES[@]}"
