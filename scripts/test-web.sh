#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and runs its tests in headless Chromium
# (tests/web), whose pictures are held to the Linux renderer's. Called by test.sh with the
# Linux release build's directory; builds the renderer there when it is missing.
#
# Usage: test-web.sh [LINUX_BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
linuxBuild=${1:-build}

bash scripts/build-web.sh build-web
if [ ! -x "$linuxBuild/tools/vantrelle-render" ]; then
  source scripts/deps.sh run
  cmake -S . -B "$linuxBuild" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON
  cmake --build "$linuxBuild" -j "$(nproc)" --target vantrelle-render
fi

# Debian's Python, which has Selenium, whatever python3 comes first on the path.
VANTRELLE_WEB_BUILD=build-web VANTRELLE_RENDER="$linuxBuild/tools/vantrelle-render" \
  /usr/bin/python3 tests/web/test_page.py
