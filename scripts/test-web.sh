#!/usr/bin/env bash
# Builds the browser version (scripts/build-web.sh) and runs its tests (tests/web): the
# backends' behaviour suite in Chromium, Firefox ESR and WebKit, and the page and the explorer's
# page end to end, whose pictures are held to the Linux renderer's, in the same three engines;
# then the page on small screens, the site offline, and the web's own checkers, in Chromium. Called by test.sh with
# the Linux release build's directory; builds the renderer and the layout's places there when
# they are missing.
#
# Usage: test-web.sh [LINUX_BUILD_DIR]   (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
linuxBuild=${1:-build}

bash scripts/build-web.sh build-web
layoutPlaces=$linuxBuild/tests/support/vantrelle-layout-places
if [ ! -x "$linuxBuild/tools/vantrelle-render" ] || [ ! -x "$layoutPlaces" ]; then
  source scripts/deps.sh test
  cmake -S . -B "$linuxBuild" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTRELLE_WERROR=ON \
    -DVANTRELLE_BUILD_TESTS=ON
  cmake --build "$linuxBuild" -j "$(nproc)" --target vantrelle-render vantrelle-layout-places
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
# runs, whatever the ones before it found.
status=0
/usr/bin/python3 tests/web/backend_suite.py build-web chromium firefox webkit || status=1
for tests in test_page test_explorer test_small_screens test_site test_checkers; do
  VANTRELLE_WEB_BUILD=build-web VANTRELLE_RENDER="$linuxBuild/tools/vantrelle-render" \
    VANTRELLE_LAYOUT_PLACES="$layoutPlaces" VANTRELLE_WEB_CHECKERS="$PWD/$checkers/node_modules" \
    /usr/bin/python3 "tests/web/$tests.py" || status=1
done
exit "$status"
