#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and runs its tests in headless Chromium
# (tests/web), whose pictures are held to the Linux renderer's, and the web's own checkers. Called by test.sh with the
# Linux release build's directory; builds the renderer there when it is missing.
#
# Usage: test-web.sh [LINUX_BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
linuxBuild=${1:-build}

bash scripts/build-web.sh build-web
if [ ! -x "$linuxBuild/tools/vantrelle-render" ]; then
  cmake -S . -B "$linuxBuild" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON
  cmake --build "$linuxBuild" -j "$(nproc)" --target vantrelle-render
fi

# The web's own checkers, pinned in tests/web/checkers/, installed beside the build (npm ci,
# again only when the lock file changed; their install scripts would fetch a Java of their own).
checkers=build-web/checkers
if ! cmp -s tests/web/checkers/package-lock.json "$checkers/installed-lock.json"; then
  rm -rf "$checkers" && mkdir -p "$checkers"
  cp tests/web/checkers/package.json tests/web/checkers/package-lock.json "$checkers/"
  (cd "$checkers" && npm ci --ignore-scripts --no-audit --no-fund)
  cp tests/web/checkers/package-lock.json "$checkers/installed-lock.json"
fi

# Debian's Python, which has Selenium, whatever python3 comes first on the path. Every file
# runs, and the stage fails if any did.
status=0
for tests in test_page test_small_screens test_site test_checkers; do
  VANTRELLE_WEB_BUILD=build-web VANTRELLE_RENDER="$linuxBuild/tools/vantrelle-render" \
    VANTRELLE_WEB_CHECKERS="$PWD/$checkers/node_modules" \
    /usr/bin/python3 "tests/web/$tests.py" || status=1
done
exit $status
